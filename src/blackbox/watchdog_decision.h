#pragma once
// What one tick of the watchdog does, as a pure function of the stamps, so
// every boundary can be checked on a fake clock.

#include <cstdint>

namespace pelk {

inline constexpr std::uint64_t kMainHangMs = 89999;
inline constexpr std::uint64_t kVisibleHangMs = 20000;
inline constexpr std::uint64_t kVisibleRestartMs = 44999;
inline constexpr std::uint64_t kHiddenHangMs = 180000;

struct WatchdogView {
  std::uint64_t now;        // monotonic, taken at the start of the tick
  std::uint64_t main_beat;  // monotonic
  std::uint64_t ui_beat;    // monotonic; 0 = no heartbeat since start or replacement
  bool visible;
  bool hung;
  bool recreating;
  std::uint64_t tick;
};

enum class PageVerdict { Quiet, MarkHung, Restart };

struct WatchdogStep {
  bool main_hang_exit = false;
  std::uint64_t main_silent_sec = 0;
  bool write_heartbeat = false;
  PageVerdict page = PageVerdict::Quiet;
  std::uint64_t ui_silent_sec = 0;
};

WatchdogStep watchdog_step(const WatchdogView& view);

}  // namespace pelk
