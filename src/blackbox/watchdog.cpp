#include "blackbox/watchdog.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "blackbox/recreate.h"
#include "blackbox/runtime_file.h"
#include "blackbox/watchdog_decision.h"
#include "lib/clock.h"
#include "platform/platform.h"

namespace pelk {

void watchdog_loop(framework::App& app, std::shared_ptr<BlackBox> bb) {
  platform::name_current_thread("pelk-watchdog");
  for (std::uint64_t tick = 0;; ++tick) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::uint64_t now = mono_ms();
    // Posted, never awaited: the silence measured is the age of the last beat
    // the main thread actually ran.
    app.run_on_main_thread([bb] { stamp_main_beat(*bb); });

    const WatchdogStep step =
        watchdog_step({now, bb->main_beat_mono_ms.load(), bb->ui_beat_mono_ms.load(),
                       bb->visible.load(), bb->hung.load(), bb->recreating.load(), tick});
    if (step.main_hang_exit) {
      record(*bb, "shell.main-hang.exit", {{"silentSec", step.main_silent_sec}});
      flush_journal(*bb);
      std::_Exit(3);
    }
    if (step.write_heartbeat) write_runtime_file(*bb);
    switch (step.page) {
      case PageVerdict::Restart:
        record(*bb, "ui.hang.restart", {{"silentSec", step.ui_silent_sec}});
        recreate_main_window(app, "hang-recovered");
        break;
      case PageVerdict::MarkHung:
        record(*bb, "ui.hang",
               {{"silentSec", step.ui_silent_sec}, {"visible", bb->visible.load()}});
        set_hung(*bb, true);
        break;
      case PageVerdict::Quiet:
        break;
    }
  }
}

}  // namespace pelk
