#pragma once
// Serves the embedded set on app://localhost/: every path yields a page.

#include <QWebEngineUrlSchemeHandler>

#include "framework/assets.h"
#include "framework/background_serving.h"

namespace pelk::framework {

class SchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  SchemeHandler(const Assets& assets, QObject* parent);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

  // Must run before the Qt application object exists.
  static void register_scheme();

 private:
  // The files are expanded away from the engine's UI thread, where requests
  // arrive: a start asks for several at once, and the page's navigation, input
  // and bridge calls wait on that thread meanwhile.
  BackgroundServing serving_;
};

}  // namespace pelk::framework
