#include "hotkeys/poll_cycle.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace pelk {
namespace {

using Snapshot = std::vector<std::pair<std::string, std::vector<int>>>;

// The lock is held for the copy alone: set_hotkey on the main thread must
// never wait for key queries.
Snapshot snapshot_of(HotkeyState& state) {
  Snapshot snapshot;
  {
    std::lock_guard lock(state.lock);
    snapshot.assign(state.bindings.begin(), state.bindings.end());
  }
  std::sort(snapshot.begin(), snapshot.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return snapshot;
}

// Asked in list order and only up to the first key that is up.
bool all_held(platform::KeyReader& keys, const std::vector<int>& codes) {
  for (int code : codes) {
    if (!keys.is_down(code)) return false;
  }
  return true;
}

void append(CycleResult& result, const std::string& action, const std::vector<bool>& transitions) {
  for (bool pressed : transitions) result.events.push_back({action, pressed});
}

}  // namespace

CycleResult poll_cycle(HotkeyState& state, platform::KeyReader& keys, ComboStates& combos) {
  const Snapshot snapshot = snapshot_of(state);
  CycleResult result;
  result.any_bound = !snapshot.empty();
  keys.new_cycle();
  for (const auto& [action, codes] : snapshot) {
    const bool down = all_held(keys, codes);
    append(result, action, update_combo_state(combos[action], codes, down));
  }
  // Removed bindings last: a combination held when it was unbound is released.
  for (auto& [action, combo] : combos) {
    const bool bound = std::any_of(snapshot.begin(), snapshot.end(),
                                   [&](const auto& entry) { return entry.first == action; });
    if (!bound) append(result, action, update_combo_state(combo, {}, false));
  }
  return result;
}

void run_poll_cycles(HotkeyState& state, platform::KeyReader& keys,
                     const std::function<void(const HotkeyEvent&)>& emit,
                     const std::function<bool()>& keep_going) {
  ComboStates combos;
  while (keep_going()) {
    const CycleResult cycle = poll_cycle(state, keys, combos);
    for (const auto& event : cycle.events) emit(event);
    std::this_thread::sleep_for(std::chrono::milliseconds(cycle.any_bound ? 8 : 50));
  }
}

}  // namespace pelk
