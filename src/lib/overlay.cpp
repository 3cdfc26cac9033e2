#include "lib/overlay.h"

#include "framework/window.h"
#include "lib/commands/command_bodies.h"

namespace pelk {

framework::WindowConfig overlay_window_config() {
  framework::WindowConfig c;
  c.label = kOverlayLabel;
  c.url = "index.html";
  c.title = "pelk · в игре";
  c.width = 260;
  c.height = 240;
  c.x = 24;
  c.y = 24;
  c.resizable = false;
  c.decorations = false;
  c.always_on_top = true;
  c.skip_taskbar = true;
  c.focus = false;
  c.drag_drop_handler = false;
  return c;
}

// Runs on a worker; the window work happens on the main thread, where the
// window is looked up anew on every call.
CommandResult set_overlay(framework::App& app, const nlohmann::json& args,
                          const framework::CommandCall&) {
  const bool show = args["show"].get<bool>();
  std::string error = app.wait_on_main_thread<std::string>([&app, show]() -> std::string {
    try {
      if (framework::Window* overlay = app.window(kOverlayLabel)) {
        if (show)
          overlay->show_without_focus();
        else
          overlay->close();
      } else if (show) {
        app.build_window(overlay_window_config());
      }
      return "";
    } catch (const std::exception& e) {
      return e.what();
    }
  });
  if (!error.empty()) return CommandError{error};
  return nullptr;
}

}  // namespace pelk
