// The allocator setting the engine's helper processes inherit (Linux only: Windows' heap
// returns large blocks by itself).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace pelk::platform {
namespace {

constexpr const char* kVariable = "MALLOC_MMAP_THRESHOLD_";

// Sets or clears the variable for one test and puts back what was there.
class MmapThresholdVariable : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* value = std::getenv(kVariable)) saved_ = value;
    unsetenv(kVariable);
  }
  void TearDown() override {
    if (saved_)
      setenv(kVariable, saved_->c_str(), 1);
    else
      unsetenv(kVariable);
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(MmapThresholdVariable, StartedProcessesInheritTheFixedThreshold) {
  return_large_blocks_promptly();
  const char* value = std::getenv(kVariable);
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "262144");
}

TEST_F(MmapThresholdVariable, AThresholdTheUserSetIsKept) {
  setenv(kVariable, "65536", 1);
  return_large_blocks_promptly();
  EXPECT_STREQ(std::getenv(kVariable), "65536");
}

}  // namespace
}  // namespace pelk::platform
