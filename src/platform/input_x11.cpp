// Key state and idle time from the X server. Each user keeps a connection of
// its own: the hotkey thread one for the key state, the main thread one for
// the idle time, neither shared with the web engine's.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>

#include <array>
#include <mutex>

#include "platform/platform.h"
#include "platform/x11_key_reader.h"
#include "platform/x11_keys.h"
#include "platform/x11_raw_keys.h"

namespace pelk::platform {
namespace {

// Where the server sends XInput2 raw key and button events (XI 2.1 on, also
// while another program holds a grab), a listener keeps the state current
// from them and a cycle only reads memory: no call into the system, nothing
// beyond the sleep between cycles. Elsewhere each cycle asks the server, once
// for all keys and once more only when a mouse button is bound.
class X11KeyReader final : public KeyReader {
 public:
  X11KeyReader(Display* display, X11KeySource source) : display_(display) {
    for (int code = 0; code < static_cast<int>(keys_.size()); ++code)
      keys_[code] = x11_key_for(code);
    int event = 0, error = 0;
    int major = 2, minor = 1;
    // Asked once: a client may not change the version it announced.
    xi_ = XQueryExtension(display_, "XInputExtension", &opcode_, &event, &error) &&
          XIQueryVersion(display_, &major, &minor) == Success && find_master_pointer();
    if (source == X11KeySource::RawEvents && xi_ && (major > 2 || minor >= 1)) {
      listener_ = follow_raw_events();
    }
  }
  ~X11KeyReader() override {
    listener_.reset();  // the connection is its until it stops
    XCloseDisplay(display_);
  }
  X11KeyReader(const X11KeyReader&) = delete;
  X11KeyReader& operator=(const X11KeyReader&) = delete;

  void new_cycle() override {
    keys_read_ = false;
    buttons_read_ = false;
  }

  bool is_down(int virtual_key) override {
    if (virtual_key < 0 || virtual_key >= static_cast<int>(keys_.size())) return false;
    const X11Key& key = keys_[virtual_key];
    if (key.button != 0) return button_down(key.button);
    for (int code : key.keycodes) {
      if (key_down(code)) return true;
    }
    return false;
  }

 private:
  bool key_down(int code) {
    if (listener_) return listener_->key_down(code);
    if (!keys_read_) {
      XQueryKeymap(display_, keymap_.data());
      keys_read_ = true;
    }
    return (keymap_[code / 8] >> (code % 8)) & 1;
  }

  bool button_down(int button) {
    if (listener_) return listener_->button_down(button);
    if (!buttons_read_) {
      read_buttons();
      buttons_read_ = true;
    }
    return button < static_cast<int>(buttons_.size()) * 8 &&
           ((buttons_[button / 8] >> (button % 8)) & 1);
  }

  // Raw events of every master device reach the root window whichever
  // window has the focus. The state they change starts from one query of
  // the server, made after the selection is in force; the listener applies
  // every raw event queued by then on top, which changes nothing for those
  // that came before the answer and keeps those that came after.
  std::unique_ptr<RawKeyListener> follow_raw_events() {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    if (XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1) != Success) return nullptr;
    XSync(display_, False);
    XQueryKeymap(display_, keymap_.data());
    read_buttons();
    auto listener = RawKeyListener::start(display_, opcode_, keymap_, buttons_);
    if (!listener) {
      // Events nobody reads would pile up in the connection's queue.
      XIEventMask none{XIAllMasterDevices, 0, nullptr};
      XISelectEvents(display_, DefaultRootWindow(display_), &none, 1);
    }
    return listener;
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

  // Where each virtual-key code sits, looked up once instead of every cycle.
  std::array<X11Key, 256> keys_;
  Display* display_;
  int opcode_ = 0;
  bool xi_ = false;
  std::unique_ptr<RawKeyListener> listener_;  // null: the state is asked of the server
  int pointer_ = 0;
  bool keys_read_ = false;
  bool buttons_read_ = false;
  std::array<char, 32> keymap_{};
  std::array<unsigned char, 4> buttons_{};
};

}  // namespace

std::unique_ptr<KeyReader> open_x11_key_reader(X11KeySource source) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  return std::make_unique<X11KeyReader>(display, source);
}

std::unique_ptr<KeyReader> open_key_reader() {
  return open_x11_key_reader(X11KeySource::RawEvents);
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
