/*
 * Translates a binding text into key codes and stores them in the shared table. The text is cut at
 * each plus sign: every piece before the last must be a modifier and the last a main key, each
 * looked up in fixed tables or computed from a prefix and a number. Parsing touches no shared
 * state, so set_hotkey_binding finishes it before taking the lock and a refused text changes
 * nothing.
 */
#include "hotkeys/hotkey_bindings.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace pelk {
namespace {

constexpr std::array<std::string_view, 7> kActions = {"ptt",     "mute",  "deafen",  "command",
                                                      "whisper", "ready", "notReady"};

constexpr std::array<std::pair<std::string_view, int>, 3> kModifiers = {{
    {"Alt", 18},
    {"Ctrl", 17},
    {"Shift", 16},
}};

constexpr std::array<std::pair<std::string_view, int>, 14> kNamedKeys = {{
    {"Tab", 9},
    {"Enter", 13},
    {"Space", 32},
    {"CapsLock", 20},
    {"Backquote", 192},
    {"ShiftLeft", 160},
    {"ShiftRight", 161},
    {"ControlLeft", 162},
    {"ControlRight", 163},
    {"AltLeft", 164},
    {"AltRight", 165},
    {"MouseMiddle", 4},
    {"Mouse4", 5},
    {"Mouse5", 6},
}};

// The page writes plain decimals, but the shell reads the number after the
// prefix as any signed 32-bit decimal: "Digit05" and "Numpad-0" are keys.
std::optional<std::int32_t> signed_number(std::string_view text) {
  // from_chars reads a minus but not a plus, so the plus is taken off here; "+-1" must not then
  // pass as -1.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Refuses overflow such as 99999999999, and trailing characters: "1a" stops at the a, short of
  // end.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The key after a prefix, as a number in [low, high], mapped to base + number.
std::optional<int> numbered_key(std::string_view part, std::string_view prefix, int low, int high,
                                int base) {
  if (!part.starts_with(prefix)) return std::nullopt;
  auto n = signed_number(part.substr(prefix.size()));
  if (!n || *n < low || *n > high) return std::nullopt;
  return base + *n;
}

std::optional<int> main_key(std::string_view part) {
  for (const auto& [name, code] : kNamedKeys) {
    if (part == name) return code;
  }
  // Capital letters have the same number as their key code, so "KeyM" gives 77.
  if (part.size() == 4 && part.starts_with("Key") && part[3] >= 'A' && part[3] <= 'Z') {
    return part[3];
  }
  // A number out of range falls through to the next prefix and ends as nullopt. The base is the
  // code for number 0, so "Digit5" gives 53 and "F5" gives 116.
  if (auto key = numbered_key(part, "Digit", 0, 9, 48)) return key;
  if (auto key = numbered_key(part, "Numpad", 0, 9, 96)) return key;
  return numbered_key(part, "F", 1, 24, 111);
}

std::optional<int> modifier(std::string_view part) {
  for (const auto& [name, code] : kModifiers) {
    if (part == name) return code;
  }
  return std::nullopt;
}

}  // namespace

bool is_known_hotkey_action(std::string_view action) {
  for (auto known : kActions) {
    if (action == known) return true;
  }
  return false;
}

// "Ctrl+Shift+KeyM" pushes 17, then 16, then 77 once no plus is left. "Ctrl" alone goes straight
// to main_key, which knows no bare modifier. Repeated modifiers are kept.
std::optional<std::vector<int>> parse_binding(std::string_view code) {
  std::vector<int> keys;
  for (;;) {
    const auto plus = code.find('+');
    if (plus == std::string_view::npos) break;
    auto code_of = modifier(code.substr(0, plus));
    if (!code_of) return std::nullopt;
    keys.push_back(*code_of);
    code.remove_prefix(plus + 1);
  }
  auto key = main_key(code);
  if (!key) return std::nullopt;
  keys.push_back(*key);
  return keys;
}

std::variant<bool, std::string> set_hotkey_binding(HotkeyState& state, const std::string& action,
                                                   const std::optional<std::string>& code) {
  // Tested before the code, so removing an unknown action is an error too.
  if (!is_known_hotkey_action(action)) return "Неизвестное действие «" + action + "»";
  if (!code) {
    std::lock_guard lock(state.lock);
    state.bindings.erase(action);
    // Bumped even if nothing was erased; the polling thread then merely copies an equal table.
    ++state.version;
    return false;
  }
  auto keys = parse_binding(*code);
  if (!keys) return "Клавиша «" + *code + "» не поддерживается";
  // Table and version change under one lock, so the polling thread cannot see one without the
  // other.
  std::lock_guard lock(state.lock);
  state.bindings[action] = std::move(*keys);
  ++state.version;
  return true;
}

}  // namespace pelk
