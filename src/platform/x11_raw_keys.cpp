#include "platform/x11_raw_keys.h"

#include <X11/extensions/XInput2.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/platform.h"

namespace pelk::platform {

std::unique_ptr<RawKeyListener> RawKeyListener::start(Display* display, int xi_opcode,
                                                      const KeyBits& keys,
                                                      const ButtonBits& buttons) {
  const int stop = eventfd(0, EFD_CLOEXEC);
  if (stop < 0) return nullptr;
  std::unique_ptr<RawKeyListener> listener(
      new RawKeyListener(display, xi_opcode, stop, keys, buttons));
  try {
    listener->thread_ = std::thread([raw = listener.get()] { raw->listen(); });
  } catch (const std::system_error&) {
    return nullptr;
  }
  return listener;
}

RawKeyListener::RawKeyListener(Display* display, int xi_opcode, int stop, const KeyBits& keys,
                               const ButtonBits& buttons)
    : display_(display), xi_opcode_(xi_opcode), stop_(stop) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys_[i].store(static_cast<unsigned char>(keys[i]), std::memory_order_relaxed);
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons_[i].store(buttons[i], std::memory_order_relaxed);
  }
}

RawKeyListener::~RawKeyListener() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    while (write(stop_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  close(stop_);
}

void RawKeyListener::listen() {
  name_current_thread("pelk-raw-keys");
  for (;;) {
    while (XEventsQueued(display_, QueuedAlready) > 0) apply_next_event();
    pollfd wanted[] = {{ConnectionNumber(display_), POLLIN, 0}, {stop_, POLLIN, 0}};
    const int ready = poll(wanted, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      // No more events will come in: a frozen state could hold a
      // combination down for good.
      release_everything();
      return;
    }
    if (wanted[1].revents != 0) return;
    // A lost connection wakes the poll too; Xlib's handler of lost
    // connections takes it from there.
    XEventsQueued(display_, QueuedAfterReading);
  }
}

void RawKeyListener::apply_next_event() {
  XEvent event;
  XNextEvent(display_, &event);
  XGenericEventCookie& cookie = event.xcookie;
  if (cookie.type != GenericEvent || cookie.extension != xi_opcode_ ||
      !XGetEventData(display_, &cookie)) {
    return;
  }
  const int detail = static_cast<const XIRawEvent*>(cookie.data)->detail;
  switch (cookie.evtype) {
    case XI_RawKeyPress:
    case XI_RawKeyRelease:
      set_bit(keys_, detail, cookie.evtype == XI_RawKeyPress);
      break;
    case XI_RawButtonPress:
    case XI_RawButtonRelease:
      set_bit(buttons_, detail, cookie.evtype == XI_RawButtonPress);
      break;
    default:
      break;
  }
  XFreeEventData(display_, &cookie);
}

void RawKeyListener::release_everything() {
  for (auto& byte : keys_) byte.store(0, std::memory_order_release);
  for (auto& byte : buttons_) byte.store(0, std::memory_order_release);
}

}  // namespace pelk::platform
