#pragma once
// A page that stays on the local origin: other navigations are refused (web
// links clicked by the user open in the system browser), new windows are
// refused, and only the local origin may capture the microphone.

#include <QUrl>
#include <QWebEnginePage>

namespace pelk::framework {

inline constexpr char kLocalScheme[] = "app";
inline constexpr char kLocalHost[] = "localhost";

bool is_local_origin(const QUrl& url);

class LocalPage : public QWebEnginePage {
  Q_OBJECT
 public:
  LocalPage(QWebEngineProfile* profile, QObject* parent);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
};

}  // namespace pelk::framework
