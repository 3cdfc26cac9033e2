#pragma once
// The held keys and pointer buttons of an X server, kept current from
// XInput2 raw events by a thread of its own. That thread sleeps in the
// system until the server sends something, so while nobody types it costs
// nothing, and a reader of the state never calls into the system.

#include <X11/Xlib.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

namespace pelk::platform {

class RawKeyListener {
 public:
  using KeyBits = std::array<char, 32>;             // bit n: key code n held
  using ButtonBits = std::array<unsigned char, 4>;  // bit n: pointer button n held

  // display already selects raw key and button events on its root window and
  // is used by no one else until the listener is destroyed; keys and buttons
  // were asked of the server after that selection took effect, and the raw
  // events queued so far are applied on top. Null when no thread could start.
  static std::unique_ptr<RawKeyListener> start(Display* display, int xi_opcode, const KeyBits& keys,
                                               const ButtonBits& buttons);
  // Stops the thread; the connection stays open.
  ~RawKeyListener();
  RawKeyListener(const RawKeyListener&) = delete;
  RawKeyListener& operator=(const RawKeyListener&) = delete;

  bool key_down(int keycode) const { return bit(keys_, keycode); }
  bool button_down(int button) const { return bit(buttons_, button); }

 private:
  RawKeyListener(Display* display, int xi_opcode, int stop, const KeyBits& keys,
                 const ButtonBits& buttons);
  void listen();
  void apply_next_event();
  void release_everything();

  template <std::size_t N>
  static bool bit(const std::array<std::atomic<unsigned char>, N>& bytes, int n) {
    return n >= 0 && static_cast<std::size_t>(n / 8) < N &&
           ((bytes[n / 8].load(std::memory_order_acquire) >> (n % 8)) & 1);
  }
  template <std::size_t N>
  static void set_bit(std::array<std::atomic<unsigned char>, N>& bytes, int n, bool on) {
    if (n < 0 || static_cast<std::size_t>(n / 8) >= N) return;
    const auto flag = static_cast<unsigned char>(1 << (n % 8));
    if (on) {
      bytes[n / 8].fetch_or(flag, std::memory_order_release);
    } else {
      bytes[n / 8].fetch_and(static_cast<unsigned char>(~flag), std::memory_order_release);
    }
  }

  Display* display_;
  int xi_opcode_;
  int stop_;  // an eventfd written once to end the thread
  std::array<std::atomic<unsigned char>, 32> keys_{};
  std::array<std::atomic<unsigned char>, 4> buttons_{};
  std::thread thread_;
};

}  // namespace pelk::platform
