#include "platform/x11_keys.h"

#include <array>

namespace pelk::platform {
namespace {

// X key codes are the kernel's evdev codes plus 8.
constexpr int x(int evdev) {
  return evdev + 8;
}

// Kernel codes of the letters A..Z and the digits 0..9 of the main block.
constexpr std::array<int, 26> kLetters = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr std::array<int, 10> kDigits = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::array<int, 10> kNumpad = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};

int function_key(int n) {
  if (n <= 10) return 58 + n;  // F1..F10 = 59..68
  if (n <= 12) return 76 + n;  // F11 = 87, F12 = 88
  return 170 + n;              // F13..F24 = 183..194
}

}  // namespace

X11Key x11_key_for(int vk) {
  switch (vk) {
    case 4:
      return {{}, 2};  // middle button
    case 5:
      return {{}, 8};  // back
    case 6:
      return {{}, 9};  // forward
    case 9:
      return {{x(15)}, 0};
    case 13:
      return {{x(28), x(96)}, 0};  // Enter of the main block or of the keypad
    case 16:
      return {{x(42), x(54)}, 0};
    case 17:
      return {{x(29), x(97)}, 0};
    case 18:
      return {{x(56), x(100)}, 0};
    case 20:
      return {{x(58)}, 0};
    case 32:
      return {{x(57)}, 0};
    case 160:
      return {{x(42)}, 0};
    case 161:
      return {{x(54)}, 0};
    case 162:
      return {{x(29)}, 0};
    case 163:
      return {{x(97)}, 0};
    case 164:
      return {{x(56)}, 0};
    case 165:
      return {{x(100)}, 0};
    case 192:
      return {{x(41)}, 0};
    default:
      break;
  }
  if (vk >= 'A' && vk <= 'Z') return {{x(kLetters[vk - 'A'])}, 0};
  if (vk >= '0' && vk <= '9') return {{x(kDigits[vk - '0'])}, 0};
  if (vk >= 96 && vk <= 105) return {{x(kNumpad[vk - 96])}, 0};
  if (vk >= 112 && vk <= 135) return {{x(function_key(vk - 111))}, 0};
  return {};
}

}  // namespace pelk::platform
