#include <gtest/gtest.h>

#include "blackbox/watchdog_decision.h"

namespace pelk {
namespace {

constexpr std::uint64_t kNow = 10'000'000;

struct Case {
  const char* what;
  std::uint64_t main_silence;
  std::uint64_t ui_silence;  // ignored when no_beat
  bool visible;
  bool hung;
  bool recreating;
  bool no_beat;
  bool exit;
  PageVerdict page;
};

TEST(WatchdogDecision, BoundariesOfEverySilence) {
  const Case cases[] = {
      {"healthy", 1000, 2000, true, false, false, false, false, PageVerdict::Quiet},
      {"main silent 89999 ms", 89999, 0, true, false, false, false, false, PageVerdict::Quiet},
      {"main silent 90000 ms", 90000, 0, true, false, false, false, true, PageVerdict::Quiet},
      {"visible 19999 ms", 0, 19999, true, false, false, false, false, PageVerdict::Quiet},
      {"visible 20000 ms", 0, 20000, true, false, false, false, false, PageVerdict::MarkHung},
      {"visible 44999 ms", 0, 44999, true, false, false, false, false, PageVerdict::MarkHung},
      {"visible 45000 ms", 0, 45000, true, false, false, false, false, PageVerdict::Restart},
      {"restart does not depend on hung", 0, 60000, true, true, false, false, false,
       PageVerdict::Restart},
      {"hung already marked", 0, 30000, true, true, false, false, false, PageVerdict::Quiet},
      {"hidden 179999 ms", 0, 179999, false, false, false, false, false, PageVerdict::Quiet},
      {"hidden 180000 ms", 0, 180000, false, false, false, false, false, PageVerdict::MarkHung},
      {"hidden is never replaced", 0, 3600000, false, false, false, false, false,
       PageVerdict::MarkHung},
      {"hidden and hung", 0, 3600000, false, true, false, false, false, PageVerdict::Quiet},
      {"no heartbeat yet", 0, 0, true, false, false, true, false, PageVerdict::Quiet},
      {"replacement running", 0, 60000, true, false, true, false, false, PageVerdict::Quiet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto step =
        watchdog_step({kNow, kNow - c.main_silence, c.no_beat ? 0 : kNow - c.ui_silence, c.visible,
                       c.hung, c.recreating, 4});
    EXPECT_EQ(step.main_hang_exit, c.exit);
    EXPECT_EQ(step.page, c.page);
    if (c.exit) EXPECT_EQ(step.main_silent_sec, c.main_silence / 1000);
    if (c.page != PageVerdict::Quiet) EXPECT_EQ(step.ui_silent_sec, c.ui_silence / 1000);
  }
}

TEST(WatchdogDecision, StampsAheadOfTheClockCountAsNoSilence) {
  const auto step = watchdog_step({1000, 50000, 90000, true, false, false, 1});
  EXPECT_FALSE(step.main_hang_exit);
  EXPECT_EQ(step.page, PageVerdict::Quiet);
}

TEST(WatchdogDecision, TheHeartbeatFileIsWrittenOnEveryOddTick) {
  for (std::uint64_t tick = 0; tick < 6; ++tick) {
    EXPECT_EQ(watchdog_step({kNow, kNow, 0, true, false, false, tick}).write_heartbeat,
              tick % 2 == 1)
        << tick;
  }
  // A replacement in progress still gets the file written.
  EXPECT_TRUE(watchdog_step({kNow, kNow, kNow, true, false, true, 3}).write_heartbeat);
}

}  // namespace
}  // namespace pelk
