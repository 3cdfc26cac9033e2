// Runs on both systems: in the Linux unit tests and, cross-built, under Wine.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/platform.h"

namespace pelk::platform {
namespace {

TEST(PlatformClocks, TheWallClockIsTheSystemsTimeSince1601) {
  constexpr std::uint64_t kUnixEpochIn100ns = 116444736000000000ULL;
  const auto system_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
  const std::uint64_t ours_ms = (precise_time_since_1601() - kUnixEpochIn100ns) / 10000ULL;
  EXPECT_NEAR(static_cast<double>(ours_ms), static_cast<double>(system_ms), 2000.0);
}

TEST(PlatformClocks, TheAwakeClockAdvancesWithTimeAndNeverBack) {
  const std::uint64_t before = awake_ms();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::uint64_t after = awake_ms();
  EXPECT_GE(after - before, 40u);
  EXPECT_LT(after - before, 10000u);
  for (int i = 0; i < 1000; ++i) {
    const std::uint64_t earlier = awake_ms();
    EXPECT_LE(earlier, awake_ms());
  }
}

// Deeper than any default stack of the systems' threads (1 MiB on Windows).
// alloca probes every page on the way down, as a deep call chain would.
void use_stack_of(std::size_t bytes) {
  volatile char* frame = static_cast<volatile char*>(__builtin_alloca(bytes));
  frame[0] = 1;
  frame[bytes - 1] = frame[0];
}

TEST(PlatformThreads, AThreadWithALargeStackRunsAndIsWaitedFor) {
  bool ran = false;
  std::thread::id where;
  std::string error;
  ASSERT_TRUE(run_on_thread_and_wait(
      "pelk-generated-context", 0x800000,
      [&] {
        use_stack_of(6 * 1024 * 1024);
        where = std::this_thread::get_id();
        ran = true;
      },
      error))
      << error;
  EXPECT_TRUE(ran);
  EXPECT_NE(where, std::this_thread::get_id());
}

}  // namespace
}  // namespace pelk::platform
