// What showing the client's kind of window costs against the bare window's view, with nothing
// else of the client: the view alone (bare), the view in a plain top-level widget with a
// layout (widget), the same without the frame (frameless). Writes to stderr the wall-clock
// stamps of the application, the show's start and end and the page's load, the UI thread's
// CPU time spent in show() and, at the load, in all. Runs until killed.
//
// Usage: window_show_probe bare|widget|frameless
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "framework/assets.h"
#include "framework/local_page.h"
#include "framework/scheme_handler.h"

namespace pelk::generated {
extern const framework::EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;
}  // namespace pelk::generated

static double clock_ms(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
static double now_ms() {
  return clock_ms(CLOCK_REALTIME);
}
static double cpu_ms() {
  return clock_ms(CLOCK_THREAD_CPUTIME_ID);
}

int main(int argc, char** argv) {
  using pelk::framework::SchemeHandler;
  const char* mode = argc > 1 ? argv[1] : "bare";
  std::fprintf(stderr, "stamp main %.1f\n", now_ms());
  SchemeHandler::register_scheme();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  std::fprintf(stderr, "stamp app %.1f\n", now_ms());
  const pelk::framework::Assets assets(
      {pelk::generated::kEmbeddedFiles, pelk::generated::kEmbeddedFileCount});
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  profile->installUrlSchemeHandler(pelk::framework::kLocalScheme,
                                   new SchemeHandler(assets, profile));
  QWidget* top = nullptr;
  auto* view = new QWebEngineView;
  if (std::strcmp(mode, "bare") == 0) {
    top = view;
  } else {
    top = new QWidget;
    Qt::WindowFlags flags = Qt::Window;
    if (std::strcmp(mode, "frameless") == 0) flags |= Qt::FramelessWindowHint;
    top->setWindowFlags(flags);
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    view->setParent(top);
  }
  top->resize(960, 680);
  QObject::connect(view, &QWebEngineView::loadFinished, [] {
    std::fprintf(stderr, "stamp loaded %.1f\n", now_ms());
    std::fprintf(stderr, "cpu ui-thread %.1f\n", cpu_ms());
  });
  view->setUrl(QUrl(QStringLiteral("app://localhost/index.html")));
  std::fprintf(stderr, "stamp show-begin %.1f\n", now_ms());
  const double cpu_before = cpu_ms();
  top->show();
  std::fprintf(stderr, "stamp show-end %.1f\n", now_ms());
  std::fprintf(stderr, "cpu show %.1f\n", cpu_ms() - cpu_before);
  QTimer::singleShot(0, [] { std::fprintf(stderr, "stamp first-turn %.1f\n", now_ms()); });
  return app.exec();
}
