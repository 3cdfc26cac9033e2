#include <gtest/gtest.h>

#include "platform/ticks.h"

namespace pelk::platform {
namespace {

TEST(TicksBetween, IsTheElapsedTimeAlsoAcrossTheCounterWrap) {
  struct Case {
    std::uint32_t earlier, later, elapsed;
  };
  const Case cases[] = {
      {1000, 1000, 0},
      {1000, 91000, 90000},
      {0xFFFFFFF0u, 0x10u, 0x20u},
      {0xFFFFFFFFu, 0u, 1u},
      {0u, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {0xFFFEA070u, 74464u, 164464u},  // 90 s of idle time across the wrap
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ticks_between(c.earlier, c.later), c.elapsed) << c.earlier << " " << c.later;
  }
  // Whole seconds, truncated.
  EXPECT_EQ(ticks_between(0xFFFFFC18u, 0u) / 1000, 1u);
  EXPECT_EQ(ticks_between(0xFFFFFC19u, 0u) / 1000, 0u);
  EXPECT_EQ(ticks_between(0xFFFFFC18u, 998u) / 1000, 1u);
}

}  // namespace
}  // namespace pelk::platform
