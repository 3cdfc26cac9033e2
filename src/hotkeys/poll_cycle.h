#pragma once
// One polling cycle of the hotkey thread, apart from the thread itself so
// that it runs against any key source.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "hotkeys/combo_state.h"
#include "hotkeys/hotkey_state.h"
#include "platform/platform.h"

namespace pelk {

// What the polling thread keeps between cycles: its copy of the bindings, taken
// again only when their version moved, so that a cycle with nothing changed
// allocates nothing and looks nothing up by name; and every action's
// combination state since it was first seen bound.
struct PollMemory {
  std::uint64_t version = std::numeric_limits<std::uint64_t>::max();  // none copied yet
  std::vector<std::pair<std::string, std::vector<int>>> bindings;     // in byte order of action
  std::vector<ComboState*> bound_combos;                              // one per binding
  std::map<std::string, ComboState> combos;
};

struct CycleResult {
  std::vector<HotkeyEvent> events;  // in the order they must reach the page
  bool any_bound = false;           // decides the pause before the next cycle
};

CycleResult poll_cycle(HotkeyState& state, platform::KeyReader& keys, PollMemory& memory);

// Runs cycles with their pauses (8 ms while anything is bound, else 50 ms),
// handing each cycle's events to emit, for as long as keep_going answers true.
void run_poll_cycles(HotkeyState& state, platform::KeyReader& keys,
                     const std::function<void(const HotkeyEvent&)>& emit,
                     const std::function<bool()>& keep_going);

}  // namespace pelk
