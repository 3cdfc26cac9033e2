#pragma once
// Serves the embedded set on app://localhost/: every path yields a page.

#include <QWebEngineUrlSchemeHandler>

#include "framework/assets.h"

namespace pelk::framework {

class SchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  SchemeHandler(const Assets& assets, QObject* parent);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

  // Must run before the Qt application object exists.
  static void register_scheme();

 private:
  const Assets& assets_;
};

}  // namespace pelk::framework
