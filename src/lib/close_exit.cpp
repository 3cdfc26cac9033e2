// Closing the main window asks the pages first: they get "app-close-requested"
// and answer with exit_app; a page that does not answer is outlived by a
// delayed exit.

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "blackbox/black_box.h"
#include "framework/window.h"
#include "lib/hooks.h"

namespace pelk {
namespace {

constexpr auto kCloseGrace = std::chrono::seconds(2) + std::chrono::nanoseconds(500000000);

void delayed_exit(framework::App& app) {
  std::this_thread::sleep_for(kCloseGrace);
  mark_shell_exit_before_request(app.state<BlackBox>());
  app.request_exit(0);
}

}  // namespace

void on_main_window_event(framework::Window& window, framework::WindowEvent& event) {
  if (event.kind != framework::WindowEventKind::CloseRequested || window.label() != "main") return;
  event.prevent_close = true;
  framework::App& app = window.app();
  if (!app.emit("app-close-requested", nullptr)) {
    app.request_exit(0);
    return;
  }
  try {
    std::thread(delayed_exit, std::ref(app)).detach();
  } catch (const std::exception&) {
    std::cerr << "failed to spawn thread" << std::endl;
    std::_Exit(101);
  }
}

void on_run_event(framework::App& app, framework::RunEvent& event) {
  auto& bb = app.state<BlackBox>();
  switch (event.kind) {
    case framework::RunEventKind::Exit:
      mark_shell_exit(bb);
      break;
    case framework::RunEventKind::ExitRequested:
      // A replacement of the main window destroys the old one before it builds
      // the new one; the framework's own request in between must not end the process.
      if (!event.code && bb.recreating.load()) event.prevent_exit = true;
      break;
    default:
      break;
  }
}

}  // namespace pelk
