#include "blackbox/recreate.h"

#include "blackbox/black_box.h"
#include "config/generated_context.h"
#include "framework/window.h"
#include "lib/deep_links.h"
#include "lib/hooks.h"

namespace pelk {
namespace {

framework::WindowConfig replacement_config(const std::optional<framework::WindowGeometry>& old) {
  framework::WindowConfig c;
  c.label = "main";
  c.url = "index.html";
  c.title = "pelk";
  c.min_width = 420;
  c.min_height = 480;
  c.decorations = false;
  c.drag_drop_handler = false;
  c.width = 960;
  c.height = 680;
  if (old) {
    c.width = old->width;
    c.height = old->height;
    c.x = old->x;
    c.y = old->y;
    c.maximized = old->maximized;
  }
  return c;
}

void recreate_on_main_thread(framework::App& app, BlackBox& bb) {
  std::optional<framework::WindowGeometry> old;
  if (framework::Window* main = app.window("main")) {
    old = main->geometry_snapshot();
    app.destroy_window("main");
  }
  try {
    framework::Window& fresh = app.build_window(replacement_config(old));
    disable_alt_menu(fresh);
    fresh.bring_forward();
  } catch (const std::exception& e) {
    record(bb, "window.recreate.failed", {{"error", e.what()}});
  }
  bb.ui_beat_ms.store(0);
  bb.ui_beat_mono_ms.store(0);
  set_hung(bb, false);
  bb.recreating.store(false);
}

}  // namespace

void show_main_window(framework::App& app) {
  if (framework::Window* main = app.window("main")) main->bring_forward();
}

void recreate_main_window(framework::App& app, std::optional<std::string> intent) {
  auto bb = app.state_handle<BlackBox>();
  if (bb->recreating.exchange(true)) return;
  record(*bb, "window.recreate", {{"intent", intent ? nlohmann::json(*intent) : nullptr}});
  {
    std::lock_guard lock(bb->intent_lock);
    bb->intent = std::move(intent);
  }
  app.run_on_main_thread([&app, bb] { recreate_on_main_thread(app, *bb); });
}

void on_second_instance(framework::App& app, const std::vector<std::string>& args,
                        const std::string&) {
  // A link among the arguments goes to the page before the window handling below.
  take_deep_link_args(app, args);
  auto& bb = app.state<BlackBox>();
  record(bb, "shell.second-launch", {{"uiAlive", ui_alive(bb)}});
  if (bb.hung.load()) {
    recreate_main_window(app, "hang-recovered");
  } else if (app.window("main") == nullptr) {
    // After a failed replacement a plain show would do nothing; building the
    // window is the only way back.
    recreate_main_window(app, std::nullopt);
  } else {
    show_main_window(app);
  }
}

}  // namespace pelk
