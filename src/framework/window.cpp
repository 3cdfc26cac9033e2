/*
 * Builds a window around one web view and carries calls between its page and the app. A call from
 * the page enters at Bridge::invoke, is checked and unpacked, and goes to App::dispatch_command
 * with a Responder. The answer comes back over the main event loop to deliver_answer, which emits
 * a bridge signal for the page; events take the same last step through deliver_event. Closing is
 * put to the app first, which may refuse it.
 */
#include "framework/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>

#include "framework/app.h"
#include "framework/local_page.h"
#include "platform/platform.h"

namespace pelk::framework {
namespace {

// Generous for a diagnostics archive sent as base64; a runaway page stops here.
constexpr qsizetype kMaxBodyChars = 96 * 1024 * 1024;

// Text that is no JSON object gives no headers, and values that are not strings are skipped. Names
// are stored in lower case, so two spellings of one name share an entry and the later one wins.
std::map<std::string, std::string> parse_headers(const QString& headers_json) {
  std::map<std::string, std::string> headers;
  const auto object = QJsonDocument::fromJson(headers_json.toUtf8()).object();
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.value().isString()) {
      headers[it.key().toLower().toStdString()] = it.value().toString().toStdString();
    }
  }
  return headers;
}

}  // namespace

// The window is the parent and deletes the bridge, so the reference does not outlive its target.
Bridge::Bridge(Window& window) : QObject(&window), window_(window) {}

void Bridge::invoke(int call_id, const QString& name, const QString& body, bool raw,
                    const QString& headers_json) {
  // An answer may come after the window and this bridge are gone, so the responder holds a guarded
  // pointer, which turns null with the window, and does not touch window_.
  QPointer<Window> target(&window_);
  Responder responder([target, call_id](bool ok, std::string payload) {
    // Answers may come from worker threads; the window may be gone by then.
    QMetaObject::invokeMethod(
        qApp,
        [target, call_id, ok, payload = std::move(payload)] {
          // This runs on the main thread, where windows live, so the window cannot vanish between
          // the check and the call.
          if (target) target->deliver_answer(call_id, ok, payload);
        },
        Qt::QueuedConnection);
  });
  // Asked anew for each call, because the view may have moved to another page since the last one.
  if (!window_.shows_local_page()) {
    responder.reject("вызов отклонён: страница не из приложения");
    return;
  }
  // Measured on the text as it arrived, before any decoding. For a raw body, 96 Mi characters of
  // base64 stand for up to 72 MiB of data.
  if (body.size() > kMaxBodyChars) {
    responder.reject("вызов отклонён: слишком большое тело запроса");
    return;
  }
  CommandCall call{name.toStdString(), nlohmann::json(), parse_headers(headers_json),
                   window_.label(), responder};
  if (raw) {
    call.body = RawBody{QByteArray::fromBase64(body.toLatin1()).toStdString()};
  } else {
    // With exceptions turned off, broken or empty text gives a discarded JSON value, which is
    // passed on as the body.
    call.body = nlohmann::json::parse(body.toStdString(), nullptr, false);
  }
  window_.app().dispatch_command(std::move(call));
}

Window::Window(App& app, const WindowConfig& config, QWebEngineProfile* profile,
               const QString& page_script)
    : app_(app), label_(config.label), off_taskbar_(!config.skip_taskbar) {
  // A closed window stays in memory; Qt does not delete it by itself.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(QString::fromStdString(config.title));
  Qt::WindowFlags flags = Qt::Window;
  if (!config.decorations) flags |= Qt::FramelessWindowHint;
  if (config.always_on_top) flags |= Qt::WindowStaysOnTopHint;
  if (config.skip_taskbar) flags |= Qt::Tool;
  setWindowFlags(flags);
  if (!config.focus) setAttribute(Qt::WA_ShowWithoutActivating);
  resize(config.width, config.height);
  if (config.min_width || config.min_height) {
    setMinimumSize(config.min_width.value_or(0), config.min_height.value_or(0));
  }
  // Comes after the minimum size because it sets both limits, and so replaces the minimum for a
  // window that cannot be resized.
  if (!config.resizable) setFixedSize(config.width, config.height);
  // A position counts only when both coordinates are given.
  if (config.x && config.y) move(*config.x, *config.y);

  auto* page = new LocalPage(profile, this);
  auto* settings = page->settings();
  settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
  settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);

  // The script runs before the page's own scripts and in the same world, so they can use what it
  // defines. The channel below is placed in that world too, and subframes do not get the script.
  QWebEngineScript script;
  script.setName(QStringLiteral("pelk-page-api"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(page_script);
  page->scripts().insert(script);

  channel_ = new QWebChannel(this);
  bridge_ = new Bridge(*this);
  channel_->registerObject(QStringLiteral("pelk"), bridge_);
  page->setWebChannel(channel_, QWebEngineScript::MainWorld);

  view_ = new QWebEngineView(this);
  view_->setPage(page);
  view_->setAcceptDrops(config.drag_drop_handler);
  if (!config.focus) view_->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);

  // Loading starts last, so that the settings, the script and the channel are in place for the
  // first document.
  view_->setUrl(QUrl(QStringLiteral("app://localhost/") + QString::fromStdString(config.url)));
}

Window::~Window() = default;

QWebEnginePage* Window::page() const {
  return view_->page();
}

bool Window::shows_local_page() const {
  return is_local_origin(view_->page()->url());
}

void Window::deliver_event(const std::string& event, const std::string& payload_json) {
  Q_EMIT bridge_->delivered(QString::fromStdString(event), QString::fromStdString(payload_json));
}

void Window::deliver_answer(int call_id, bool ok, const std::string& payload_json) {
  Q_EMIT bridge_->answered(call_id, ok, QString::fromStdString(payload_json));
}

void Window::toggle_maximize() {
  if (isMaximized())
    showNormal();
  else
    showMaximized();
}

void Window::show_without_focus() {
  setAttribute(Qt::WA_ShowWithoutActivating);
  // A minimized window counts as visible, so it is left as it is.
  if (!isVisible()) show();
}

void Window::bring_forward() {
  // Clearing just this one bit lets a window that was maximized before come back maximized.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

WindowGeometry Window::geometry_snapshot() const {
  // The position is that of the outer frame, while width and height leave the frame out.
  const QRect frame = frameGeometry();
  return WindowGeometry{devicePixelRatioF(), frame.x(), frame.y(), width(), height(),
                        isMaximized()};
}

void Window::start_dragging() {
  // There is no handle until the native window exists, and then the call does nothing.
  if (QWindow* handle = windowHandle()) handle->startSystemMove();
}

void Window::request_attention() {
  QApplication::alert(this);
}

// The web view recreates the native window for its drawing surface, so the
// taskbar flag goes onto the final one, just before it is first mapped.
void Window::showEvent(QShowEvent* event) {
  // Tried again at each show until the platform call reports success.
  if (!off_taskbar_) off_taskbar_ = platform::keep_off_taskbar(static_cast<std::intptr_t>(winId()));
  QWidget::showEvent(event);
}

void Window::closeEvent(QCloseEvent* event) {
  WindowEvent close_request{WindowEventKind::CloseRequested};
  // The handlers answer by setting prevent_close on this object, so it is read right after the
  // call. The app hears window_gone only for a close that goes through.
  app_.window_event(*this, close_request);
  if (close_request.prevent_close) {
    event->ignore();
    return;
  }
  event->accept();
  app_.window_gone(*this);
}

}  // namespace pelk::framework
