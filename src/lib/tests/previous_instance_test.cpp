#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "lib/previous_instance.h"
#include "platform/platform.h"
#include "scratch_dir.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kOwnPid = 500;
constexpr std::uint64_t kNow = 1'800'000'000'000;

struct Case {
  const char* what;
  std::uint32_t pid;
  std::string exe;
  std::uint64_t main_beat_ms;
  bool stale;
  bool ends_copy;
};

class PreviousInstance : public ::testing::Test {
 protected:
  void plant(const std::string& text) { testing::write_file(path_, text); }

  std::optional<std::string> check(bool end_result = true) {
    InstanceCheckEnv env{kOwnPid, "pelk", kNow, [&](std::uint32_t pid, const std::string& exe) {
                           ended_.emplace_back(pid, exe);
                           return end_result;
                         }};
    return check_previous_instance(path_, env);
  }

  testing::ScratchDir scratch_{"pelk-prev"};
  const fs::path path_ = scratch_.path() / "runtime.json";
  std::vector<std::pair<std::uint32_t, std::string>> ended_;
};

TEST_F(PreviousInstance, DecidesByPidBeatAgeAndExecutableName) {
  const Case cases[] = {
      {"own pid, however old", kOwnPid, "pelk", 1, false, false},
      {"never stamped", 77, "pelk", 0, false, false},
      {"younger than 15 s", 77, "pelk", kNow - 14999, false, false},
      {"exactly 15 s", 77, "pelk", kNow - 15000, true, true},
      {"long ago", 77, "pelk", 1, true, true},
      {"stamp in the future", 77, "pelk", kNow + 60000, false, false},
      {"other program", 77, "other.exe", 1, true, false},
      {"name differs in case", 77, "PELK", 1, true, false},
      {"empty name", 77, "", 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ended_.clear();
    const std::string text = "{\"pid\":" + std::to_string(c.pid) + ",\"exe\":\"" + c.exe +
                             "\",\"main_beat_ms\":" + std::to_string(c.main_beat_ms) +
                             ",\"ui_beat_ms\":0}";
    plant(text);
    const auto journal_text = check();
    EXPECT_EQ(fs::exists(path_), !c.stale);
    EXPECT_EQ(ended_.size(), c.ends_copy ? 1u : 0u);
    EXPECT_EQ(journal_text.has_value(), c.ends_copy);
    if (c.ends_copy) {
      EXPECT_EQ(ended_[0], std::make_pair(c.pid, c.exe));
      EXPECT_EQ(*journal_text, "предыдущая копия (pid 77) не отвечала, закрыта: true");
    }
  }
}

TEST_F(PreviousInstance, AFailedEndIsReportedAsNotClosedAndTheFileStillGoes) {
  plant(R"({"pid":4000000000,"exe":"pelk","main_beat_ms":1,"ui_beat_ms":0})");
  EXPECT_EQ(check(false), "предыдущая копия (pid 4000000000) не отвечала, закрыта: false");
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(PreviousInstance, LeavesMissingMalformedAndOversizedFilesAlone) {
  EXPECT_FALSE(check());
  for (const std::string& text :
       {std::string(R"({"pid":77,"exe":"pelk","main_beat_ms":1})"),
        std::string(R"({"pid":77,"exe":"pelk","main_beat_ms":1,"ui_beat_ms":0}garbage)"),
        std::string(70000, ' ') + R"({"pid":77,"exe":"pelk","main_beat_ms":1,"ui_beat_ms":0})"}) {
    plant(text);
    EXPECT_FALSE(check());
    EXPECT_TRUE(fs::exists(path_));
  }
  EXPECT_TRUE(ended_.empty());
}

}  // namespace
}  // namespace pelk
