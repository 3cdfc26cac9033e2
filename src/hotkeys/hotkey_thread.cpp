#include "hotkeys/hotkey_thread.h"

#include <chrono>
#include <thread>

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

}  // namespace pelk
