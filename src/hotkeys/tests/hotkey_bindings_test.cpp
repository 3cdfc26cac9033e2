/*
 * Checks the binding parser, the action list and the table update without any thread or real
 * keyboard. The parser and action tests are plain tables of inputs, each independent of the
 * others. The update test is instead a sequence on one HotkeyState, where each row gives the call,
 * its answer and the whole table expected afterwards, so the order of its rows matters.
 */
#include <gtest/gtest.h>

#include "hotkeys/hotkey_bindings.h"

namespace pelk {
namespace {

using Keys = std::optional<std::vector<int>>;

// Covers each named key, both ends of the letter, digit, numpad and function key ranges, and the
// looser number forms. "F007" reads as 7, so it gives 111 + 7 = 118.
TEST(ParseBinding, ReadsEveryKeyTheShellSupports) {
  const std::pair<const char*, Keys> cases[] = {
      {"Tab", {{9}}},
      {"Enter", {{13}}},
      {"Space", {{32}}},
      {"CapsLock", {{20}}},
      {"Backquote", {{192}}},
      {"ShiftLeft", {{160}}},
      {"ShiftRight", {{161}}},
      {"ControlLeft", {{162}}},
      {"ControlRight", {{163}}},
      {"AltLeft", {{164}}},
      {"AltRight", {{165}}},
      {"MouseMiddle", {{4}}},
      {"Mouse4", {{5}}},
      {"Mouse5", {{6}}},
      {"KeyA", {{65}}},
      {"KeyZ", {{90}}},
      {"Digit0", {{48}}},
      {"Digit9", {{57}}},
      {"Numpad0", {{96}}},
      {"Numpad9", {{105}}},
      {"F1", {{112}}},
      {"F24", {{135}}},
      // The number after the prefix is any signed 32-bit decimal in range.
      {"Digit05", {{53}}},
      {"Numpad-0", {{96}}},
      {"F007", {{118}}},
      // Modifiers in the order and repetition given, the main key last.
      {"Ctrl+Shift+KeyM", {{17, 16, 77}}},
      {"Alt+Mouse4", {{18, 5}}},
      {"Shift+Ctrl+Ctrl+KeyQ", {{16, 17, 17, 81}}},
      {"Ctrl+ControlLeft", {{17, 162}}},
  };
  // The whole optional is compared, so a refused text shows up as a mismatch instead of an access
  // to a missing value. The text is printed because the loop hides which row failed.
  for (const auto& [code, expected] : cases) EXPECT_EQ(parse_binding(code), expected) << code;
}

// The refusals fall into groups: modifiers with no main key, wrong letter case, stray or misplaced
// plus signs, numbers just outside a range, trailing characters, and keys that are not in the
// table. "KeyM+Ctrl" fails because every piece before the last must be a modifier. "Digit+-1"
// fails the same way: it is cut at the plus, and "Digit" is no modifier.
TEST(ParseBinding, RefusesEverythingElse) {
  for (const char* code : {"",
                           "Ctrl",
                           "Shift",
                           "Alt",
                           "Ctrl+Shift",
                           "ctrl+KeyM",
                           "CTRL+KeyM",
                           "Control+KeyM",
                           "Ctrl++KeyM",
                           "+KeyM",
                           "KeyM+",
                           "KeyM+Ctrl",
                           "Space+KeyM",
                           "Keya",
                           "Key1",
                           "KeyAB",
                           "Key",
                           "F",
                           "F+",
                           "F-1",
                           "F0",
                           "F25",
                           "Digit10",
                           "Digit-1",
                           "Digit1a",
                           "Digit 1",
                           "Digit+-1",
                           "Numpad10",
                           "Digit99999999999",
                           "Mouse1",
                           "Mouse3",
                           "MouseLeft",
                           "space",
                           "Escape",
                           "NumpadEnter",
                           " Space",
                           "Space "}) {
    EXPECT_EQ(parse_binding(code), std::nullopt) << code;
  }
}

TEST(IsKnownHotkeyAction, AcceptsExactlyTheSevenActions) {
  for (const char* action : {"ptt", "mute", "deafen", "command", "whisper", "ready", "notReady"}) {
    EXPECT_TRUE(is_known_hotkey_action(action)) << action;
  }
  // Near misses in case, trailing space and trailing newline show that names are neither folded
  // nor trimmed before comparing.
  for (const char* action : {"PTT", "Ptt", "notready", "ptt ", "", "talk", "ready\n"}) {
    EXPECT_FALSE(is_known_hotkey_action(action)) << action;
  }
}

using Answer = std::variant<bool, std::string>;
using Table = std::map<std::string, std::vector<int>>;

// The answer is true for stored, false for removed, or the error text.
struct SetCase {
  const char* action;
  std::optional<std::string> code;
  Answer answer;
  Table after;  // the table after the call
};

// Each case runs against the state the previous ones left.
TEST(SetHotkeyBinding, StoresReplacesRemovesAndLeavesTheTableAloneOnErrors) {
  HotkeyState state;
  // The error texts are wrapped in std::string to pick the variant's text alternative explicitly.
  // The "talk" row has no code and still expects an error, since the action is checked before
  // removal. Removing "ptt" twice answers false both times: a missing binding is no error.
  const SetCase cases[] = {
      {"mute", "Ctrl+Shift+KeyM", true, {{"mute", {17, 16, 77}}}},
      {"mute", "KeyM", true, {{"mute", {77}}}},
      {"mute", "ctrl+KeyM", std::string("Клавиша «ctrl+KeyM» не поддерживается"), {{"mute", {77}}}},
      {"ptt", "", std::string("Клавиша «» не поддерживается"), {{"mute", {77}}}},
      {"ptt", "Ctrl", std::string("Клавиша «Ctrl» не поддерживается"), {{"mute", {77}}}},
      {"ptt", "ControlLeft", true, {{"mute", {77}}, {"ptt", {162}}}},
      {"PTT", "Space", std::string("Неизвестное действие «PTT»"), {{"mute", {77}}, {"ptt", {162}}}},
      {"talk",
       std::nullopt,
       std::string("Неизвестное действие «talk»"),
       {{"mute", {77}}, {"ptt", {162}}}},
      {"ptt", std::nullopt, false, {{"mute", {77}}}},
      {"ptt", std::nullopt, false, {{"mute", {77}}}},
      {"notReady", "F24", true, {{"mute", {77}}, {"notReady", {135}}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(set_hotkey_binding(state, c.action, c.code), c.answer)
        << c.action << " " << c.code.value_or("null");
    // Checked after refusals as well, which is what proves that an error leaves the earlier
    // bindings in place.
    EXPECT_EQ(state.bindings, c.after) << c.action << " " << c.code.value_or("null");
  }
}

}  // namespace
}  // namespace pelk
