#pragma once
// The desktop web-view framework: an application builder with facilities,
// managed records and hooks; windows by label showing pages of the embedded
// set; events to one label or to every page; tasks on the main thread.
// It knows nothing of the messenger.

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/command.h"
#include "framework/context.h"
#include "framework/events.h"

class QApplication;
class QThreadPool;
class QWebEngineProfile;

namespace pelk::framework {

class App;
class Window;
class SchemeHandler;

using SetupHook = std::function<void(App&)>;
// True when the name is one of the application's commands; the call is then
// answered (now or later). False makes the framework answer "not found".
using CommandHandler = std::function<bool(App&, CommandCall&)>;
using WindowEventHook = std::function<void(Window&, WindowEvent&)>;
using RunEventHook = std::function<void(App&, RunEvent&)>;
using AppEventHandler = std::function<void(const std::string& payload)>;

// A facility that follows windows: it may change the settings a window is
// built with, and it sees the window once built and when it goes. Each part is optional.
struct WindowObserver {
  std::function<void(WindowConfig&)> building;
  std::function<void(Window&)> built;
  std::function<void(Window&)> gone;
};

// A facility registered with the builder: installed in registration order.
struct Facility {
  std::string name;
  nlohmann::json settings;
  std::function<void(App&)> install;
};

class BuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Builder {
 public:
  Builder& facility(Facility facility);
  template <class T>
  Builder& manage(std::shared_ptr<T> record) {
    records_[std::type_index(typeid(T))] = std::move(record);
    return *this;
  }
  Builder& setup(SetupHook hook);
  Builder& invoke_handler(CommandHandler handler);
  Builder& on_window_event(WindowEventHook hook);

  // Creates the application and the windows of the configuration. Throws BuildError.
  std::unique_ptr<App> build(Context context, int& argc, char** argv);

 private:
  friend class App;
  std::vector<Facility> facilities_;
  std::map<std::type_index, std::shared_ptr<void>> records_;
  SetupHook setup_;
  CommandHandler command_handler_;
  WindowEventHook window_event_hook_;
};

class App {
 public:
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Runs the event loop; the process ends when it does, with the exit code.
  [[noreturn]] void run(RunEventHook on_run_event);

  template <class T>
  T& state() {
    return *std::static_pointer_cast<T>(records_.at(std::type_index(typeid(T))));
  }
  template <class T>
  std::shared_ptr<T> state_handle() {
    return std::static_pointer_cast<T>(records_.at(std::type_index(typeid(T))));
  }
  // Null when no record of the type is registered (a facility that was left out).
  template <class T>
  std::shared_ptr<T> find_state() {
    auto it = records_.find(std::type_index(typeid(T)));
    return it == records_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  // For facilities, while they install: a record of their own.
  template <class T>
  void manage(std::shared_ptr<T> record) {
    records_[std::type_index(typeid(T))] = std::move(record);
  }

  // Application-wide events between the shell's parts; pages never see them.
  // Main thread only; a handler lives as long as the application.
  void listen(const std::string& event, AppEventHandler handler);
  void raise(const std::string& event, const std::string& payload);

  void observe_windows(WindowObserver observer);

  const Context& context() const { return context_; }
  const std::vector<std::string>& facility_names() const { return facility_names_; }

  Window* window(const std::string& label);
  std::vector<Window*> windows();
  // Builds and shows a window; throws BuildError when the label is taken.
  Window& build_window(const WindowConfig& config);

  // Destroys a window without a close request; the page gets no chance to object.
  void destroy_window(const std::string& label);

  // Events to every page, or to the page of one window; false when it could not be delivered.
  bool emit(const std::string& event, const nlohmann::json& payload);
  bool emit_to(const std::string& label, const std::string& event, const nlohmann::json& payload);

  // Thread-safe: runs the task on the main thread.
  void run_on_main_thread(std::function<void()> task);
  // From a worker thread: runs the task on the main thread and waits for its result.
  template <class T>
  T wait_on_main_thread(std::function<T()> task) {
    auto promise = std::make_shared<std::promise<T>>();
    auto result = promise->get_future();
    run_on_main_thread([promise, task = std::move(task)] { promise->set_value(task()); });
    return result.get();
  }
  // Runs the task on a worker thread of the application's shared pool.
  void spawn(std::function<void()> task);
  // Runs the task on the small pool of its own for tasks that wait on remote
  // servers, so a server that stalls never holds the shared workers.
  void spawn_network(std::function<void()> task);
  // Thread-safe: asks the event loop to end with the code.
  void request_exit(int code);
  // Main thread only: ends the process at once with the code, without run
  // events, once the pages and their profile are closed (so their storage
  // reaches the disk). For handing over to an installer.
  [[noreturn]] void end_now(int code);

  // Called by windows.
  void dispatch_command(CommandCall call);
  void window_event(Window& window, WindowEvent& event);
  void window_gone(Window& window);

 private:
  friend class Builder;
  App(Builder builder, Context context, int& argc, char** argv);
  void run_event(RunEvent& event);
  void framework_command(CommandCall& call);
  [[noreturn]] void finish(int code);
  void close_pages();

  Context context_;
  std::map<std::type_index, std::shared_ptr<void>> records_;
  SetupHook setup_;
  CommandHandler command_handler_;
  WindowEventHook window_event_hook_;
  RunEventHook run_event_hook_;
  std::vector<std::string> facility_names_;
  std::multimap<std::string, AppEventHandler> app_listeners_;
  std::vector<WindowObserver> window_observers_;

  std::unique_ptr<QApplication> qt_app_;
  std::unique_ptr<QThreadPool> network_pool_;
  QWebEngineProfile* profile_ = nullptr;
  SchemeHandler* scheme_handler_ = nullptr;
  std::map<std::string, Window*> windows_;
  bool exiting_ = false;
};

}  // namespace pelk::framework
