#include "blackbox/watchdog_decision.h"

namespace pelk {
namespace {

std::uint64_t since(std::uint64_t now, std::uint64_t stamp) {
  return now > stamp ? now - stamp : 0;
}

}  // namespace

WatchdogStep watchdog_step(const WatchdogView& view) {
  WatchdogStep step;
  const std::uint64_t main_silence = since(view.now, view.main_beat);
  if (main_silence > kMainHangMs) {
    step.main_hang_exit = true;
    step.main_silent_sec = main_silence / 1000;
    return step;
  }
  step.write_heartbeat = view.tick % 2 == 1;
  if (view.recreating || view.ui_beat == 0) return step;

  const std::uint64_t ui_silence = since(view.now, view.ui_beat);
  step.ui_silent_sec = ui_silence / 1000;
  if (view.visible && ui_silence > kVisibleRestartMs) {
    step.page = PageVerdict::Restart;
  } else if (ui_silence >= (view.visible ? kVisibleHangMs : kHiddenHangMs) && !view.hung) {
    step.page = PageVerdict::MarkHung;
  }
  return step;
}

}  // namespace pelk
