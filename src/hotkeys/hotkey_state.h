#pragma once
// The global-hotkey bindings: action -> virtual-key codes, modifiers first and
// the main key last. Written by set_hotkey, read by the polling thread.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace pelk {

struct HotkeyState {
  std::mutex lock;
  std::map<std::string, std::vector<int>> bindings;
};

}  // namespace pelk
