#include "hotkeys/combo_state.h"

namespace pelk {

std::vector<bool> update_combo_state(ComboState& state, const std::vector<int>& keys, bool down) {
  std::vector<bool> transitions;
  if (keys != state.keys) {
    state.keys = keys;
    // A changed binding releases the old combination before the new one can
    // count as pressed, so the page never sees two presses in a row.
    if (state.down) {
      state.down = false;
      transitions.push_back(false);
    }
    if (down) {
      state.down = true;
      transitions.push_back(true);
    }
    return transitions;
  }
  if (down != state.down) {
    state.down = down;
    transitions.push_back(down);
  }
  return transitions;
}

// The JSON object keeps its keys sorted, which is also the order the page
// expects: "action" before "pressed".
nlohmann::json hotkey_event_payload(const HotkeyEvent& event) {
  return {{"action", event.action}, {"pressed", event.pressed}};
}

std::string hotkey_event_json(const HotkeyEvent& event) {
  return hotkey_event_payload(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace pelk
