#pragma once
// The binding texts the page sends ("Ctrl+Shift+KeyM") and the table of
// bindings they fill: action -> Windows virtual-key codes.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hotkeys/hotkey_state.h"

namespace pelk {

// One of the seven voice actions, compared byte for byte.
bool is_known_hotkey_action(std::string_view action);

// Modifier codes in the order the text names them, then the main key's code.
// Pure; nullopt for any text that is not a binding.
std::optional<std::vector<int>> parse_binding(std::string_view code);

// Stores (true) or removes (false) the action's binding, or answers the
// user's error text and leaves the table as it was.
std::variant<bool, std::string> set_hotkey_binding(HotkeyState& state, const std::string& action,
                                                   const std::optional<std::string>& code);

}  // namespace pelk
