// Key state and idle time from the X server. Each user keeps a connection of
// its own: the hotkey thread one for the key state, the main thread one for
// the idle time, neither shared with the web engine's.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>
#include <poll.h>

#include <array>
#include <mutex>

#include "platform/platform.h"
#include "platform/x11_keys.h"

namespace pelk::platform {
namespace {

// Where the server sends XInput2 raw key and button events (XI 2.1 on, also
// while another program holds a grab), the reader keeps the state current
// from them: a cycle then only reads what arrived, without waiting for the
// server. Elsewhere each cycle asks the server, once for all keys and once
// more only when a mouse button is bound.
class X11KeyReader final : public KeyReader {
 public:
  explicit X11KeyReader(Display* display) : display_(display) {
    for (int code = 0; code < static_cast<int>(keys_.size()); ++code)
      keys_[code] = x11_key_for(code);
    int event = 0, error = 0;
    int major = 2, minor = 1;
    // Asked once: a client may not change the version it announced.
    xi_ = XQueryExtension(display_, "XInputExtension", &opcode_, &event, &error) &&
          XIQueryVersion(display_, &major, &minor) == Success && find_master_pointer();
    raw_ = xi_ && (major > 2 || minor >= 1) && follow_raw_events();
  }
  ~X11KeyReader() override { XCloseDisplay(display_); }
  X11KeyReader(const X11KeyReader&) = delete;
  X11KeyReader& operator=(const X11KeyReader&) = delete;

  void new_cycle() override {
    if (raw_) {
      apply_pending_events();
      return;
    }
    keys_read_ = false;
    buttons_read_ = false;
  }

  bool is_down(int virtual_key) override {
    if (virtual_key < 0 || virtual_key >= static_cast<int>(keys_.size())) return false;
    const X11Key& key = keys_[virtual_key];
    if (key.button != 0) return button_down(key.button);
    if (!raw_ && !keys_read_) {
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
    if (!raw_ && !buttons_read_) {
      read_buttons();
      buttons_read_ = true;
    }
    return button < static_cast<int>(buttons_.size()) * 8 &&
           ((buttons_[button / 8] >> (button % 8)) & 1);
  }

  // Raw events of every master device reach the root window whichever
  // window has the focus. The state they change starts from one query of
  // the server, made after the selection is in force; the events queued
  // before that query's answer are already part of it.
  bool follow_raw_events() {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    if (XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1) != Success) return false;
    XSync(display_, False);
    XQueryKeymap(display_, keymap_.data());
    read_buttons();
    for (int queued = XEventsQueued(display_, QueuedAlready); queued > 0; --queued) {
      XEvent event;
      XNextEvent(display_, &event);
    }
    return true;
  }

  // Reads what the server has sent without waiting for more. Most cycles
  // nothing has arrived: one look at the socket answers that, cheaper than
  // a pass through Xlib, which drains the socket whenever it is entered.
  void apply_pending_events() {
    pollfd socket{ConnectionNumber(display_), POLLIN, 0};
    if (XEventsQueued(display_, QueuedAlready) == 0 && poll(&socket, 1, 0) <= 0) return;
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      XGenericEventCookie& cookie = event.xcookie;
      if (cookie.type != GenericEvent || cookie.extension != opcode_ ||
          !XGetEventData(display_, &cookie)) {
        continue;
      }
      const int detail = static_cast<const XIRawEvent*>(cookie.data)->detail;
      switch (cookie.evtype) {
        case XI_RawKeyPress:
        case XI_RawKeyRelease:
          set_bit(keymap_.data(), keymap_.size(), detail, cookie.evtype == XI_RawKeyPress);
          break;
        case XI_RawButtonPress:
        case XI_RawButtonRelease:
          set_bit(buttons_.data(), buttons_.size(), detail, cookie.evtype == XI_RawButtonPress);
          break;
        default:
          break;
      }
      XFreeEventData(display_, &cookie);
    }
  }

  template <class Byte>
  static void set_bit(Byte* bytes, std::size_t size, int bit, bool on) {
    if (bit < 0 || static_cast<std::size_t>(bit / 8) >= size) return;
    const auto flag = static_cast<Byte>(1 << (bit % 8));
    bytes[bit / 8] = static_cast<Byte>(on ? bytes[bit / 8] | flag : bytes[bit / 8] & ~flag);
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
  bool raw_ = false;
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
