#include <gtest/gtest.h>

#include "lib/clock.h"

namespace pelk {
namespace {

TEST(Clock, ConvertsSystemTimeToUnixMilliseconds) {
  constexpr std::uint64_t kEpoch = 116444736000000000ULL;
  const std::pair<std::uint64_t, std::uint64_t> cases[] = {
      {0, 0},  // before 1970
      {kEpoch - 1, 0},
      {kEpoch, 0},
      {kEpoch + 9999, 0},  // truncates below a millisecond
      {kEpoch + 10000, 1},
      {kEpoch + 12345678, 1234},
      {kEpoch + 17000000000000000ULL, 1700000000000ULL},
  };
  for (const auto& [units, ms] : cases) EXPECT_EQ(unix_ms_from_1601_units(units), ms) << units;
}

TEST(Clock, NowIsAPlausibleWallClock) {
  const auto now = now_ms();
  EXPECT_GT(now, 1700000000000ULL);  // after 2023
  EXPECT_LE(now, now_ms());
}

}  // namespace
}  // namespace pelk
