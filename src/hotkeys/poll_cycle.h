#pragma once
// One polling cycle of the hotkey thread, apart from the thread itself so
// that it runs against any key source.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hotkeys/combo_state.h"
#include "hotkeys/hotkey_state.h"
#include "platform/platform.h"

namespace pelk {

// The thread's memory of every action it has ever seen bound.
using ComboStates = std::map<std::string, ComboState>;

struct CycleResult {
  std::vector<HotkeyEvent> events;  // in the order they must reach the page
  bool any_bound = false;           // decides the pause before the next cycle
};

CycleResult poll_cycle(HotkeyState& state, platform::KeyReader& keys, ComboStates& combos);

// Runs cycles with their pauses (8 ms while anything is bound, else 50 ms),
// handing each cycle's events to emit, for as long as keep_going answers true.
void run_poll_cycles(HotkeyState& state, platform::KeyReader& keys,
                     const std::function<void(const HotkeyEvent&)>& emit,
                     const std::function<bool()>& keep_going);

}  // namespace pelk
