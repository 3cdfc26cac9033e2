#pragma once
// What the polling thread remembers of one action's combination between
// cycles, and the payload of the "hotkey" event.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pelk {

struct ComboState {
  std::vector<int> keys;  // the key list when last polled; empty once unbound
  bool down = false;      // the whole combination was held at the last poll
};

// The transitions to report, in order (at most a release then a press), for
// the combination keys being fully held (down) or not at this poll.
std::vector<bool> update_combo_state(ComboState& state, const std::vector<int>& keys, bool down);

struct HotkeyEvent {
  std::string action;
  bool pressed = false;
};

// {"action":"ptt","pressed":true}: as JSON for the event, and as its text.
nlohmann::json hotkey_event_payload(const HotkeyEvent& event);
std::string hotkey_event_json(const HotkeyEvent& event);

}  // namespace pelk
