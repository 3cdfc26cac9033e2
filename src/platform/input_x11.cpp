// Key state and idle time from the X server. Each user keeps a connection of
// its own: the hotkey thread one for the key state, the main thread one for
// the idle time, neither shared with the web engine's.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>

#include <array>
#include <mutex>

#include "platform/platform.h"
#include "platform/x11_keys.h"

namespace pelk::platform {
namespace {

class X11KeyReader final : public KeyReader {
 public:
  explicit X11KeyReader(Display* display) : display_(display) {
    int opcode = 0, event = 0, error = 0;
    int major = 2, minor = 0;
    xi_ = XQueryExtension(display_, "XInputExtension", &opcode, &event, &error) &&
          XIQueryVersion(display_, &major, &minor) == Success && find_master_pointer();
  }
  ~X11KeyReader() override { XCloseDisplay(display_); }
  X11KeyReader(const X11KeyReader&) = delete;
  X11KeyReader& operator=(const X11KeyReader&) = delete;

  // One round trip for all keys of a cycle, and one more only when a mouse
  // button is bound.
  void new_cycle() override {
    keys_read_ = false;
    buttons_read_ = false;
  }

  bool is_down(int virtual_key) override {
    const X11Key key = x11_key_for(virtual_key);
    if (key.button != 0) return button_down(key.button);
    if (!keys_read_) {
      XQueryKeymap(display_, keymap_.data());
      keys_read_ = true;
    }
    for (int code : key.keycodes) {
      if ((keymap_[code / 8] >> (code % 8)) & 1) return true;
    }
    return false;
  }

 private:
  bool button_down(int button) {
    if (!buttons_read_) {
      read_buttons();
      buttons_read_ = true;
    }
    return button < static_cast<int>(buttons_.size()) * 8 &&
           ((buttons_[button / 8] >> (button % 8)) & 1);
  }

  // The master pointer's buttons are those of every mouse attached to it.
  bool find_master_pointer() {
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display_, XIAllMasterDevices, &count);
    for (int i = 0; i < count && pointer_ == 0; ++i) {
      if (devices[i].use == XIMasterPointer) pointer_ = devices[i].deviceid;
    }
    if (devices != nullptr) XIFreeDeviceInfo(devices);
    return pointer_ != 0;
  }

  // The core protocol knows only buttons 1 to 5; the side buttons (8 and 9)
  // need XInput2's view of the master pointer.
  void read_buttons() {
    buttons_.fill(0);
    Window root = 0, child = 0;
    if (xi_) {
      double root_x, root_y, win_x, win_y;
      XIButtonState state{};
      XIModifierState mods{};
      XIGroupState group{};
      if (XIQueryPointer(display_, pointer_, DefaultRootWindow(display_), &root, &child, &root_x,
                         &root_y, &win_x, &win_y, &state, &mods, &group)) {
        for (int i = 0; i < state.mask_len && i < static_cast<int>(buttons_.size()); ++i) {
          buttons_[i] = state.mask[i];
        }
      }
      XFree(state.mask);
      return;
    }
    int root_x, root_y, win_x, win_y;
    unsigned int mask = 0;
    if (XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &root_x, &root_y,
                      &win_x, &win_y, &mask) &&
        (mask & Button2Mask)) {
      buttons_[0] = 1 << 2;
    }
  }

  Display* display_;
  bool xi_ = false;
  int pointer_ = 0;
  bool keys_read_ = false;
  bool buttons_read_ = false;
  std::array<char, 32> keymap_{};
  std::array<unsigned char, 4> buttons_{};
};

}  // namespace

std::unique_ptr<KeyReader> open_key_reader() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  return std::make_unique<X11KeyReader>(display);
}

std::optional<std::uint64_t> idle_milliseconds() {
  static std::mutex lock;
  static Display* display = nullptr;
  static XScreenSaverInfo* info = nullptr;
  std::lock_guard guard(lock);
  if (display == nullptr) {
    display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
  }
  int event = 0, error = 0;
  if (!XScreenSaverQueryExtension(display, &event, &error)) return std::nullopt;
  if (info == nullptr) info = XScreenSaverAllocInfo();
  if (info == nullptr || !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info)) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(info->idle);
}

}  // namespace pelk::platform
