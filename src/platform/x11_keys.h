#pragma once
// Where a Windows virtual-key code of a binding sits on an X server: the
// physical key codes (evdev numbering, which X servers use whatever the
// layout) or a pointer button. Pure, so that it is tested without a display.

#include <vector>

namespace pelk::platform {

struct X11Key {
  std::vector<int> keycodes;  // held when any of them is down
  int button = 0;             // X pointer button, 0 for keys
};

// Empty (no keycodes, no button) for a code no binding produces.
X11Key x11_key_for(int virtual_key);

}  // namespace pelk::platform
