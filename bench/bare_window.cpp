// The baseline of the start-up and memory benchmarks: the least Qt WebEngine
// needs to show the embedded front end on the local scheme. Same scheme
// registration, handler and embedded set as the client, at the size it is
// given; no bridge, no journal, no page script, the engine's default profile.
//
// Usage: bare_window <width> <height>

#include <QApplication>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstddef>
#include <cstdlib>

#include "framework/assets.h"
#include "framework/local_page.h"
#include "framework/scheme_handler.h"

namespace pelk::generated {
extern const framework::EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;
}  // namespace pelk::generated

int main(int argc, char** argv) {
  using pelk::framework::SchemeHandler;
  const int width = argc > 2 ? std::atoi(argv[1]) : 960;
  const int height = argc > 2 ? std::atoi(argv[2]) : 680;

  SchemeHandler::register_scheme();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);

  const pelk::framework::Assets assets(
      {pelk::generated::kEmbeddedFiles, pelk::generated::kEmbeddedFileCount});
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  profile->installUrlSchemeHandler(pelk::framework::kLocalScheme,
                                   new SchemeHandler(assets, profile));

  QWebEngineView view;
  view.resize(width, height);
  view.setUrl(QUrl(QStringLiteral("app://localhost/index.html")));
  view.show();
  return app.exec();
}
