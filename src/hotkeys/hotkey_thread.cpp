#include "hotkeys/hotkey_thread.h"

#include <chrono>
#include <thread>

#include "hotkeys/poll_cycle.h"
#include "platform/platform.h"

namespace pelk {

void hotkey_poll_loop(framework::App& app, std::shared_ptr<HotkeyState> state) {
  platform::name_current_thread("pelk-hotkeys");
  // Without a system-wide key state (a Wayland session with no X server) the
  // bindings are still stored, and the page's own listeners work while it has
  // the focus; the thread then stays idle.
  if (auto keys = platform::open_key_reader()) {
    run_poll_cycles(
        *state, *keys,
        [&app](const HotkeyEvent& event) {
          // Posted to the main thread in order; with no main window (while it
          // is being recreated) the event is dropped there.
          app.emit_to("main", "hotkey", hotkey_event_payload(event));
        },
        [] { return true; });
  }
  for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
}

}  // namespace pelk
