#include "framework/app.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWebEngineProfile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "framework/engine_flags.h"
#include "framework/local_page.h"
#include "framework/scheme_handler.h"
#include "framework/window.h"
#include "platform/platform.h"

namespace pelk::framework {
namespace {

// Enough for a check, a download and an install side by side.
constexpr int kNetworkThreads = 3;

constexpr const char* kEngineFlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";

// The engine reads its switches from the variable when it is set and from those after
// --webEngineArgs otherwise, so those are carried into it with the client's own:
// - Every device listing of the page (the microphones) makes the engine start its video
//   capture service as a process of its own, about 10 MiB that stays for some seconds after
//   each listing. The client captures no video: the service runs on a thread of the browser
//   process instead.
// - V8 told to save memory rather than time keeps the client's own memory 5-9 MiB smaller,
//   signed in and in a call (its heap among it commits 2-4 MiB less); neither start nor a
//   call's CPU was seen to slow with it.
void give_engine_its_switches(int argc, char** argv) {
  std::string flags;
  if (const char* given = std::getenv(kEngineFlagsVariable)) {
    flags = given;
  } else {
    const auto* first = std::find(argv, argv + argc, std::string_view("--webEngineArgs"));
    for (const auto* arg = first == argv + argc ? first : first + 1; arg < argv + argc; ++arg)
      flags += std::string(flags.empty() ? "" : " ") + *arg;
  }
  flags = with_feature_enabled(flags, "RunVideoCaptureServiceInBrowserProcess");
  flags = with_js_flag(flags, "--optimize-for-size");
  qputenv(kEngineFlagsVariable, QByteArray::fromStdString(flags));
}

QString read_resource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw BuildError("missing resource " + path.toStdString());
  return QString::fromUtf8(file.readAll());
}

QString page_script_for(const Context& context, const std::string& label) {
  const nlohmann::json boot = {
      {"label", label}, {"version", context.config.version}, {"name", context.config.product_name}};
  return QStringLiteral("(function () {\nvar boot = ") + QString::fromStdString(boot.dump()) +
         QStringLiteral(";\n") + read_resource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
         QStringLiteral("\n") + read_resource(QStringLiteral(":/pelk/page_api.js")) +
         QStringLiteral("\n})();\n");
}

// The pages' storage lives beside the shell's own files; without a data
// folder the pages get a profile that keeps nothing.
QWebEngineProfile* make_profile(const Context& context, QObject* parent) {
  auto base = platform::local_app_data_dir();
  if (!base) return new QWebEngineProfile(parent);
  auto* profile = new QWebEngineProfile(QStringLiteral("pelk"), parent);
  const auto folder = *base / context.config.identifier / "webview";
  profile->setPersistentStoragePath(QString::fromStdString((folder / "storage").string()));
  profile->setCachePath(QString::fromStdString((folder / "cache").string()));
  return profile;
}

bool on_main_thread() {
  return QThread::currentThread() == qApp->thread();
}

}  // namespace

Builder& Builder::facility(Facility facility) {
  facilities_.push_back(std::move(facility));
  return *this;
}

Builder& Builder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

Builder& Builder::invoke_handler(CommandHandler handler) {
  command_handler_ = std::move(handler);
  return *this;
}

Builder& Builder::on_window_event(WindowEventHook hook) {
  window_event_hook_ = std::move(hook);
  return *this;
}

std::unique_ptr<App> Builder::build(Context context, int& argc, char** argv) {
  return std::unique_ptr<App>(new App(std::move(*this), std::move(context), argc, argv));
}

App::App(Builder builder, Context context, int& argc, char** argv)
    : context_(std::move(context)),
      records_(std::move(builder.records_)),
      setup_(std::move(builder.setup_)),
      command_handler_(std::move(builder.command_handler_)),
      window_event_hook_(std::move(builder.window_event_hook_)) {
  SchemeHandler::register_scheme();
  give_engine_its_switches(argc, argv);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  qt_app_ = std::make_unique<QApplication>(argc, argv);
  network_pool_ = std::make_unique<QThreadPool>();
  network_pool_->setMaxThreadCount(kNetworkThreads);
  QApplication::setApplicationName(QString::fromStdString(context_.config.product_name));
  QApplication::setApplicationVersion(QString::fromStdString(context_.config.version));
  QApplication::setQuitOnLastWindowClosed(false);
  if (context_.default_icon) {
    const auto& icon = *context_.default_icon;
    QImage image(icon.rgba.data(), icon.width, icon.height, QImage::Format_RGBA8888);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
  }
  if (context_.assets.find("/index.html") == nullptr) {
    throw BuildError("the embedded front end has no /index.html");
  }
  profile_ = make_profile(context_, nullptr);
  scheme_handler_ = new SchemeHandler(context_.assets, profile_);
  profile_->installUrlSchemeHandler(kLocalScheme, scheme_handler_);

  for (auto& facility : builder.facilities_) {
    facility_names_.push_back(facility.name);
    if (facility.install) facility.install(*this);
  }
}

App::~App() = default;

void App::run(RunEventHook on_run_event) {
  run_event_hook_ = std::move(on_run_event);
  QTimer::singleShot(0, qt_app_.get(), [this] {
    try {
      for (const auto& config : context_.config.windows) build_window(config);
    } catch (const std::exception& e) {
      std::cerr << "Failed to setup app: " << e.what() << std::endl;
      std::_Exit(101);
    }
    RunEvent ready{RunEventKind::Ready, std::nullopt};
    run_event(ready);
    if (setup_) setup_(*this);
  });
  finish(qt_app_->exec());
}

void App::finish(int code) {
  RunEvent exit{RunEventKind::Exit, code};
  run_event(exit);
  close_pages();
  qt_app_.reset();
  std::fflush(nullptr);
  std::_Exit(code);
}

void App::end_now(int code) {
  exiting_ = true;
  close_pages();
  std::fflush(nullptr);
  std::_Exit(code);
}

// Pages go before their profile and the profile before the application, so
// the web engine writes the pages' storage out.
void App::close_pages() {
  for (auto& [label, window] : windows_) delete window;
  windows_.clear();
  delete profile_;
  profile_ = nullptr;
}

void App::run_event(RunEvent& event) {
  if (run_event_hook_) run_event_hook_(*this, event);
}

Window* App::window(const std::string& label) {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<Window*> App::windows() {
  std::vector<Window*> all;
  for (auto& [label, window] : windows_) all.push_back(window);
  return all;
}

Window& App::build_window(const WindowConfig& requested) {
  if (windows_.count(requested.label) > 0) {
    throw BuildError("a window labelled \"" + requested.label + "\" already exists");
  }
  WindowConfig config = requested;
  for (const auto& observer : window_observers_) {
    if (observer.building) observer.building(config);
  }
  auto* window = new Window(*this, config, profile_, page_script_for(context_, config.label));
  windows_[config.label] = window;
  for (const auto& observer : window_observers_) {
    if (observer.built) observer.built(*window);
  }
  if (config.visible) {
    if (config.maximized)
      window->showMaximized();
    else
      window->show();
  }
  return *window;
}

bool App::emit(const std::string& event, const nlohmann::json& payload) {
  if (!on_main_thread()) {
    run_on_main_thread([this, event, payload] { emit(event, payload); });
    return true;
  }
  const std::string text = payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  for (auto& [label, window] : windows_) window->deliver_event(event, text);
  return true;
}

bool App::emit_to(const std::string& label, const std::string& event,
                  const nlohmann::json& payload) {
  if (!on_main_thread()) {
    run_on_main_thread([this, label, event, payload] { emit_to(label, event, payload); });
    return true;
  }
  Window* target = window(label);
  if (target == nullptr) return false;
  target->deliver_event(event,
                        payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return true;
}

void App::run_on_main_thread(std::function<void()> task) {
  QMetaObject::invokeMethod(qt_app_.get(), std::move(task), Qt::QueuedConnection);
}

void App::spawn(std::function<void()> task) {
  QThreadPool::globalInstance()->start(std::move(task));
}

void App::spawn_network(std::function<void()> task) {
  network_pool_->start(std::move(task));
}

void App::request_exit(int code) {
  if (!qApp) {
    std::fflush(nullptr);
    std::_Exit(code);
  }
  run_on_main_thread([this, code] {
    RunEvent request{RunEventKind::ExitRequested, code};
    run_event(request);
    exiting_ = true;
    qt_app_->exit(code);
  });
}

void App::dispatch_command(CommandCall call) {
  if (call.name.rfind("plugin:", 0) == 0) {
    framework_command(call);
    return;
  }
  const std::string name = call.name;
  const Responder responder = call.responder;
  if (!command_handler_ || !command_handler_(*this, call)) {
    responder.reject("Command " + name + " not found");
  }
}

void App::window_event(Window& window, WindowEvent& event) {
  if (window_event_hook_) window_event_hook_(window, event);
}

void App::destroy_window(const std::string& label) {
  if (Window* target = window(label)) {
    target->hide();
    window_gone(*target);
  }
}

void App::listen(const std::string& event, AppEventHandler handler) {
  app_listeners_.emplace(event, std::move(handler));
}

void App::raise(const std::string& event, const std::string& payload) {
  const auto [first, last] = app_listeners_.equal_range(event);
  for (auto it = first; it != last; ++it) it->second(payload);
}

void App::observe_windows(WindowObserver observer) {
  window_observers_.push_back(std::move(observer));
}

void App::window_gone(Window& window) {
  for (const auto& observer : window_observers_) {
    if (observer.gone) observer.gone(window);
  }
  windows_.erase(window.label());
  WindowEvent destroyed{WindowEventKind::Destroyed};
  window_event(window, destroyed);
  window.deleteLater();
  if (!windows_.empty() || exiting_) return;
  RunEvent request{RunEventKind::ExitRequested, std::nullopt};
  run_event(request);
  if (request.prevent_exit) return;
  exiting_ = true;
  qt_app_->exit(0);
}

}  // namespace pelk::framework
