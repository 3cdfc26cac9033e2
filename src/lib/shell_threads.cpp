#include "lib/shell_threads.h"

#include <chrono>
#include <thread>

#include "blackbox/black_box.h"
#include "hotkeys/hotkey_state.h"
#include "lib/clock.h"
#include "platform/platform.h"

namespace pelk {

// Key reading and reporting arrive with the global hotkeys; the loop already
// keeps its cadence so that registering a binding needs no restart.
void hotkey_loop(framework::App&, std::shared_ptr<HotkeyState> state) {
  for (;;) {
    bool any = false;
    {
      std::lock_guard lock(state->lock);
      any = !state->bindings.empty();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(any ? 8 : 50));
  }
}

// Hang detection and the heartbeat file arrive with the watchdog; the beat of
// the main thread is its first duty.
void watchdog_loop(framework::App& app, std::shared_ptr<BlackBox> bb) {
  platform::name_current_thread("pelk-watchdog");
  for (;;) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    app.run_on_main_thread([bb] { bb->main_beat_ms.store(now_ms()); });
  }
}

// The tray icon and its menu arrive with the watchdog's recovery actions.
void build_tray(framework::App&) {}

// The system registration of the link scheme arrives with deep links.
void register_deep_links(framework::App&) {}

}  // namespace pelk
