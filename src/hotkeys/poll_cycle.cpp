#include "hotkeys/poll_cycle.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace pelk {
namespace {

// The lock is held for the copy alone: set_hotkey on the main thread must
// never wait for key queries. Answers whether the bindings changed.
bool refresh_bindings(HotkeyState& state, PollMemory& memory) {
  {
    std::lock_guard lock(state.lock);
    if (state.version == memory.version) return false;
    memory.version = state.version;
    // A map's order: the actions come in byte order of their names.
    memory.bindings.assign(state.bindings.begin(), state.bindings.end());
  }
  memory.bound_combos.clear();
  for (const auto& [action, codes] : memory.bindings) {
    memory.bound_combos.push_back(&memory.combos[action]);
  }
  return true;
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

CycleResult poll_cycle(HotkeyState& state, platform::KeyReader& keys, PollMemory& memory) {
  const bool changed = refresh_bindings(state, memory);
  CycleResult result;
  result.any_bound = !memory.bindings.empty();
  keys.new_cycle();
  for (std::size_t i = 0; i < memory.bindings.size(); ++i) {
    const auto& [action, codes] = memory.bindings[i];
    append(result, action,
           update_combo_state(*memory.bound_combos[i], codes, all_held(keys, codes)));
  }
  // Removed bindings last: a combination held when it was unbound is released.
  // Only a change of the bindings can remove one.
  if (changed) {
    for (auto& [action, combo] : memory.combos) {
      const bool bound = std::any_of(memory.bindings.begin(), memory.bindings.end(),
                                     [&](const auto& entry) { return entry.first == action; });
      if (!bound) append(result, action, update_combo_state(combo, {}, false));
    }
  }
  return result;
}

void run_poll_cycles(HotkeyState& state, platform::KeyReader& keys,
                     const std::function<void(const HotkeyEvent&)>& emit,
                     const std::function<bool()>& keep_going) {
  PollMemory memory;
  while (keep_going()) {
    const CycleResult cycle = poll_cycle(state, keys, memory);
    for (const auto& event : cycle.events) emit(event);
    std::this_thread::sleep_for(std::chrono::milliseconds(cycle.any_bound ? 8 : 50));
  }
}

}  // namespace pelk
