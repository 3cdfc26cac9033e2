#include "tray/tray.h"

#include <QPointer>

#include "blackbox/black_box.h"
#include "blackbox/recreate.h"
#include "framework/tray.h"
#include "framework/window.h"
#include "tray/tray_actions.h"

namespace pelk {
namespace {

void open_or_recover(framework::App& app) {
  if (app.state<BlackBox>().hung.load())
    recreate_main_window(app, "hang-recovered");
  else
    show_main_window(app);
}

void on_tray_menu_event(framework::App& app, const std::string& id) {
  auto& bb = app.state<BlackBox>();
  record(bb, "tray.menu", {{"item", id}, {"uiAlive", ui_alive(bb)}});
  framework::Window* main = app.window("main");
  const TrayDecision decision = tray_decision(id, ui_alive(bb), main != nullptr);
  switch (decision.action) {
    case TrayAction::OpenOrRecover:
      open_or_recover(app);
      break;
    case TrayAction::ShowAndAskForReport:
      show_main_window(app);
      app.emit_to("main", "open-feedback", nullptr);
      break;
    case TrayAction::Recreate:
      recreate_main_window(app, decision.intent);
      break;
    case TrayAction::CloseMainWindow:
      main->close();
      break;
    case TrayAction::QuitNow:
      mark_shell_exit_before_request(bb);
      app.request_exit(0);
      break;
    case TrayAction::Nothing:
      break;
  }
}

// Follows the hung flag: the observer runs on the thread that changed the
// flag and only posts the change to the main thread, which owns the tray.
void set_hang_observer(framework::App& app, std::shared_ptr<framework::Tray> tray) {
  auto& bb = app.state<BlackBox>();
  std::lock_guard lock(bb.hang_observer_lock);
  bb.hang_observer = [&app, tray](bool hung) {
    app.run_on_main_thread([tray, hung] {
      const TrayHangTexts texts = tray_hang_texts(hung);
      tray->set_item_text("report", texts.report_item);
      tray->set_tooltip(texts.tooltip);
    });
  };
}

}  // namespace

void build_tray(framework::App& app) {
  const TrayHangTexts texts = tray_hang_texts(false);
  try {
    auto tray = std::make_shared<framework::Tray>(
        texts.tooltip,
        std::vector<framework::TrayItem>{{"open", "Открыть pelk"},
                                         {"report", texts.report_item},
                                         {"restart", "Перезапустить окно"},
                                         {"", ""},
                                         {"quit", "Выйти"}},
        [&app](const std::string& id) { on_tray_menu_event(app, id); },
        [&app] { open_or_recover(app); });
    set_hang_observer(app, tray);
  } catch (const std::exception& e) {
    record(app.state<BlackBox>(), "tray.failed", {{"error", e.what()}});
  }
}

}  // namespace pelk
