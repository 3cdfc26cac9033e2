#include <gtest/gtest.h>

#include <vector>

#include "blackbox/journal_reading.h"
#include "blackbox/runtime_file.h"
#include "lib/clock.h"
#include "platform/platform.h"
#include "scratch_dir.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

using testing::read_file;
using testing::write_file;

class BlackBoxFiles : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_ / "logs"); }

  std::unique_ptr<BlackBox> black_box() {
    return std::make_unique<BlackBox>(dir_ / "runtime.json",
                                      open_journal(dir_ / "logs" / "journal.log"), 1);
  }
  testing::ScratchDir scratch_{"pelk-bb"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(BlackBoxFiles, TheHeartbeatFileKeepsItsKeyOrderStopsAfterTheExitAndComesBackWithTheMark) {
  EXPECT_EQ(runtime_json({42, "pelk", 1700000000000, 0}),
            R"({"pid":42,"exe":"pelk","main_beat_ms":1700000000000,"ui_beat_ms":0})");
  auto bb = black_box();
  write_runtime_file(*bb);
  const auto record = parse_runtime(read_file(dir_ / "runtime.json"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->pid, platform::current_pid());
  EXPECT_FALSE(fs::exists(dir_ / "runtime.tmp"));

  mark_shell_exit(*bb);
  EXPECT_FALSE(fs::exists(dir_ / "runtime.json"));
  write_runtime_file(*bb);  // a watchdog tick after the exit mark
  EXPECT_FALSE(fs::exists(dir_ / "runtime.json"));

  clear_shell_exit_mark(*bb);  // the end did not come: the client runs on
  write_runtime_file(*bb);
  EXPECT_TRUE(parse_runtime(read_file(dir_ / "runtime.json")));
}

TEST_F(BlackBoxFiles, FileTailsStartAtALineAndReplaceBrokenText) {
  const fs::path file = dir_ / "f.log";
  write_file(file, "first line\nsecond\nthird\n");
  EXPECT_EQ(read_file_tail(file, 1000), "first line\nsecond\nthird\n");
  EXPECT_EQ(read_file_tail(file, 10), "third\n");  // "d\nthird\n" cut to whole lines
  write_file(file, "no newline in the cut part");
  EXPECT_EQ(read_file_tail(file, 5), " part");
  write_file(file, "ok \xFF\xFE end\n");
  EXPECT_EQ(read_file_tail(file, 1000), "ok \xEF\xBF\xBD\xEF\xBF\xBD end\n");
  EXPECT_EQ(read_file_tail(dir_ / "missing.log", 1000), "");
}

TEST_F(BlackBoxFiles, TheJournalIsReadBackWithinOneBudget) {
  auto bb = black_box();
  const fs::path current = dir_ / "logs" / "journal.log";
  const fs::path older = dir_ / "logs" / "journal.1.log";
  std::string big;
  for (int i = 0; big.size() < 1048576; ++i) big += "older line " + std::to_string(i) + "\n";
  write_file(older, big);
  write_file(current, std::string(99, 'n') + "\n");

  const std::string text = read_journal_tail(*bb);
  ASSERT_TRUE(text.size() <= kJournalReadBudget);
  EXPECT_GT(text.size(), kJournalReadBudget - 200);
  EXPECT_EQ(text.substr(text.size() - 100), std::string(99, 'n') + "\n");
  EXPECT_EQ(text.rfind("older line ", 0), 0u);  // starts at a whole line

  // A current journal that fills the budget leaves the older one unread.
  write_file(current, std::string(kJournalReadBudget - 1000, 'x') + "\n");
  EXPECT_EQ(read_journal_tail(*bb).find("older"), std::string::npos);

  fs::remove(current);
  EXPECT_EQ(read_journal_tail(*bb), read_file_tail(older, kJournalReadBudget));
}

TEST(BlackBoxFilePaths, TheOlderJournalLiesBesideTheCurrentOneOrNowhere) {
  const std::pair<fs::path, fs::path> cases[] = {
      {"/data/logs/journal.log", "/data/logs/journal.1.log"}, {"", ""},  // no data folder
  };
  for (const auto& [current, older] : cases) EXPECT_EQ(rotated_journal_path(current), older);
}

TEST_F(BlackBoxFiles, WithoutADataFolderNoJournalOfTheWorkingFolderIsRead) {
  write_file(dir_ / "journal.1.log", "someone else's line\n");
  write_file(dir_ / "journal.log", "another\n");
  const fs::path started_in = fs::current_path();
  fs::current_path(dir_);
  BlackBox bb(std::nullopt, Journal{}, 1);
  const std::string text = read_journal_tail(bb);
  fs::current_path(started_in);
  EXPECT_EQ(text, "");
}

TEST(BlackBoxState, HungChangesReachTheObserverOnlyOnChange) {
  BlackBox bb(std::nullopt, Journal{}, 1);
  std::vector<bool> seen;
  bb.hang_observer = [&](bool hung) { seen.push_back(hung); };
  set_hung(bb, false);
  set_hung(bb, true);
  set_hung(bb, true);
  set_hung(bb, false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(BlackBoxState, TheUiIsAliveWhileItsBeatIsFresh) {
  BlackBox bb(std::nullopt, Journal{}, 1);
  EXPECT_FALSE(ui_alive(bb, 1'000'000));  // never beaten
  bb.ui_beat_mono_ms = 1'000'000;
  bb.visible = true;
  EXPECT_TRUE(ui_alive(bb, 1'019'999));
  EXPECT_FALSE(ui_alive(bb, 1'020'000));
  EXPECT_TRUE(ui_alive(bb, 900'000));  // clock behind the stamp
  bb.visible = false;
  EXPECT_TRUE(ui_alive(bb, 1'179'999));
  EXPECT_FALSE(ui_alive(bb, 1'180'000));
}

}  // namespace
}  // namespace pelk
