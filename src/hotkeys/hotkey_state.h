#pragma once
// The global-hotkey bindings: action -> virtual-key codes, modifiers first and
// the main key last. Written by set_hotkey, read by the polling thread.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace pelk {

struct HotkeyState {
  std::mutex lock;
  std::map<std::string, std::vector<int>> bindings;
  // Bumped with every write of bindings, under the lock, so that the polling
  // thread copies them only when they changed.
  std::uint64_t version = 0;
};

}  // namespace pelk
