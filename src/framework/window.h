#pragma once
// A top-level window with one web view showing a page of the embedded set, and
// the bridge object its page reaches the shell through.

#include <string>

#include <QObject>
#include <QString>
#include <QWidget>

#include "framework/context.h"

class QWebEngineView;
class QWebEnginePage;
class QWebEngineProfile;
class QWebChannel;

namespace pelk::framework {

class App;
class Window;

// The object the page-side script talks to over the web channel.
class Bridge : public QObject {
  Q_OBJECT
 public:
  explicit Bridge(Window& window);

  Q_INVOKABLE void invoke(int call_id, const QString& name, const QString& body, bool raw,
                          const QString& headers_json);

 Q_SIGNALS:
  void answered(int call_id, bool ok, const QString& payload_json);
  void delivered(const QString& event, const QString& payload_json);

 private:
  Window& window_;
};

// Where a window is, in logical pixels.
struct WindowGeometry {
  double scale_factor = 1.0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;
};

class Window : public QWidget {
  Q_OBJECT
 public:
  Window(App& app, const WindowConfig& config, QWebEngineProfile* profile,
         const QString& page_script);
  ~Window() override;

  const std::string& label() const { return label_; }
  App& app() { return app_; }
  QWebEnginePage* page() const;
  // True while the page shows a document of the local origin.
  bool shows_local_page() const;

  void deliver_event(const std::string& event, const std::string& payload_json);
  void deliver_answer(int call_id, bool ok, const std::string& payload_json);

  // Window operations used by the framework's own commands.
  void toggle_maximize();
  // Shows the window without taking the focus or leaving a minimized state.
  void show_without_focus();
  // Unminimizes, shows and focuses the window.
  void bring_forward();
  WindowGeometry geometry_snapshot() const;
  void start_dragging();
  void request_attention();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  App& app_;
  std::string label_;
  QWebEngineView* view_;
  QWebChannel* channel_;
  Bridge* bridge_;
  // True once the window is kept off the taskbar, or when it need not be.
  bool off_taskbar_;
};

}  // namespace pelk::framework
