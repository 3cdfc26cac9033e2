#include <gtest/gtest.h>

#include "hotkeys/hotkey_bindings.h"
#include "platform/x11_keys.h"

namespace pelk::platform {
namespace {

// X key codes of a server with evdev numbering (what Xorg and Xvfb use):
// the physical positions, whatever the layout.
TEST(X11KeyFor, MapsEveryBindableKeyToItsPhysicalKeyOrButton) {
  const std::pair<const char*, X11Key> cases[] = {
      {"KeyA", {{38}, 0}},        {"KeyQ", {{24}, 0}},          {"KeyM", {{58}, 0}},
      {"KeyZ", {{52}, 0}},        {"KeyI", {{31}, 0}},          {"KeyY", {{29}, 0}},
      {"Digit1", {{10}, 0}},      {"Digit0", {{19}, 0}},        {"Numpad0", {{90}, 0}},
      {"Numpad7", {{79}, 0}},     {"Numpad1", {{87}, 0}},       {"F1", {{67}, 0}},
      {"F10", {{76}, 0}},         {"F11", {{95}, 0}},           {"F12", {{96}, 0}},
      {"F13", {{191}, 0}},        {"F24", {{202}, 0}},          {"Space", {{65}, 0}},
      {"Tab", {{23}, 0}},         {"Enter", {{36, 104}, 0}},    {"CapsLock", {{66}, 0}},
      {"Backquote", {{49}, 0}},   {"ShiftLeft", {{50}, 0}},     {"ShiftRight", {{62}, 0}},
      {"ControlLeft", {{37}, 0}}, {"ControlRight", {{105}, 0}}, {"AltLeft", {{64}, 0}},
      {"AltRight", {{108}, 0}},   {"MouseMiddle", {{}, 2}},     {"Mouse4", {{}, 8}},
      {"Mouse5", {{}, 9}},
  };
  for (const auto& [name, expected] : cases) {
    const auto keys = parse_binding(name);
    ASSERT_TRUE(keys) << name;
    const X11Key key = x11_key_for(keys->back());
    EXPECT_EQ(key.keycodes, expected.keycodes) << name;
    EXPECT_EQ(key.button, expected.button) << name;
  }
  // The modifiers are held through either of their keys.
  EXPECT_EQ(x11_key_for(17).keycodes, (std::vector<int>{37, 105}));
  EXPECT_EQ(x11_key_for(16).keycodes, (std::vector<int>{50, 62}));
  EXPECT_EQ(x11_key_for(18).keycodes, (std::vector<int>{64, 108}));
}

TEST(X11KeyFor, EveryLetterAndDigitHasItsOwnKey) {
  std::set<int> seen;
  for (int vk :
       {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',
        'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}) {
    const auto codes = x11_key_for(vk).keycodes;
    ASSERT_EQ(codes.size(), 1u) << vk;
    EXPECT_TRUE(seen.insert(codes[0]).second) << vk;
  }
  EXPECT_TRUE(x11_key_for(1).keycodes.empty());
  EXPECT_EQ(x11_key_for(1).button, 0);
}

}  // namespace
}  // namespace pelk::platform
