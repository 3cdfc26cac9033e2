#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "blackbox/black_box.h"
#include "platform/platform.h"
#include "scratch_dir.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using testing::read_file;

std::vector<std::string> lines_of(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "logs");
    path_ = dir_ / "logs" / "journal.log";
  }

  std::unique_ptr<BlackBox> black_box(std::optional<fs::path> runtime = std::nullopt) {
    return std::make_unique<BlackBox>(runtime, open_journal(path_), 1);
  }

  testing::ScratchDir scratch_{"pelk-journal"};
  const fs::path dir_ = scratch_.path();
  fs::path path_;
};

TEST_F(JournalTest, ShellRecordsAreCompactWithKeysInByteOrder) {
  auto bb = black_box();
  record(*bb, "shell.start", {{"version", "0.22.1"}, {"pid", 42}});
  record(*bb, "ui.recovered");
  const auto lines = lines_of(path_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(
      lines[0],
      std::regex(
          R"(\{"data":\{"pid":42,"version":"0\.22\.1"\},"kind":"shell\.start","src":"shell","t":[0-9]{13}\})")))
      << lines[0];
  EXPECT_TRUE(std::regex_match(
      lines[1], std::regex(R"(\{"data":\{\},"kind":"ui\.recovered","src":"shell","t":[0-9]+\})")))
      << lines[1];
  EXPECT_EQ(read_file(path_).back(), '\n');
}

TEST_F(JournalTest, PageEntriesAreReserialisedInByteOrder) {
  const json entry = json::parse(R"({"t":1,"kind":"app.start","data":{}})");
  EXPECT_EQ(journal_line({{"src", "ui"}, {"e", entry}}),
            "{\"e\":{\"data\":{},\"kind\":\"app.start\",\"t\":1},\"src\":\"ui\"}\n");
}

TEST_F(JournalTest, InvalidUtf8IsReplacedInsteadOfLosingTheLine) {
  auto bb = black_box();
  record(*bb, "x",
         {{"what", std::string("a\xFF"
                               "b")}});
  ASSERT_EQ(lines_of(path_).size(), 1u);
  EXPECT_TRUE(json::accept(lines_of(path_)[0]));
}

TEST_F(JournalTest, RotatesOnlyPastTwoMebibytes) {
  Journal journal;
  const json line = "exactly";
  const auto line_bytes = journal_line(line).size();
  // The file reaches exactly the limit with the first line: no rotation yet.
  std::ofstream(path_, std::ios::binary) << std::string(kJournalRotateBytes - line_bytes, 'x');
  fs::path rotated = rotated_journal_path(path_);
  std::ofstream(rotated) << "old generation\n";
  journal = open_journal(path_);

  append_journal_line(journal, line);
  EXPECT_EQ(fs::file_size(path_), kJournalRotateBytes);
  EXPECT_EQ(read_file(rotated), "old generation\n");

  append_journal_line(journal, json("crossing"));
  append_journal_line(journal, json("fresh"));
  const std::string old = read_file(rotated);
  EXPECT_EQ(old.size(), kJournalRotateBytes + journal_line(json("crossing")).size());
  EXPECT_EQ(old.substr(old.size() - 11), "\"crossing\"\n");
  EXPECT_EQ(read_file(path_), "\"fresh\"\n");
  EXPECT_EQ(rotated, dir_ / "logs" / "journal.1.log");

  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "logs")) files += entry.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST_F(JournalTest, ConcurrentWritersProduceWholeLines) {
  auto bb = black_box();
  constexpr int kThreads = 8;
  constexpr int kEach = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        record(*bb, "test.line", {{"thread", t}, {"i", i}, {"pad", std::string(200, 'p')}});
      }
    });
  }
  for (auto& thread : threads) thread.join();
  const auto lines = lines_of(path_);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEach));
  std::vector<int> next(kThreads, 0);
  for (const auto& line : lines) {
    const json parsed = json::parse(line);
    const int t = parsed["data"]["thread"];
    EXPECT_EQ(parsed["data"]["i"], next[t]++);  // each writer's lines keep their order
  }
}

TEST_F(JournalTest, AJournalThatCannotBeOpenedDropsEverythingQuietly) {
  const fs::path missing = dir_ / "no-such-folder" / "journal.log";
  BlackBox bb(std::nullopt, open_journal(missing), 1);
  EXPECT_FALSE(bb.journal.file.has_value());
  record(bb, "shell.start", {{"pid", 1}});
  mark_shell_exit(bb);
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_FALSE(fs::exists(missing.parent_path()));
}

TEST_F(JournalTest, MarkShellExitRecordsFlushesAndRemovesTheHeartbeatFile) {
  const fs::path runtime = dir_ / "runtime.json";
  std::ofstream(runtime) << "{}";
  auto bb = black_box(runtime);
  mark_shell_exit(*bb);
  EXPECT_FALSE(fs::exists(runtime));
  mark_shell_exit(*bb);  // the file is already gone: still recorded
  auto without = black_box();
  mark_shell_exit(*without);
  const auto lines = lines_of(path_);
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines) EXPECT_EQ(json::parse(line)["kind"], "shell.exit");
}

TEST_F(JournalTest, OnlyTheFirstExitRequestMarksBeforeTheLoopsOwnEnd) {
  auto bb = black_box();
  // Two closes answered by the page, and a delayed exit waking meanwhile.
  std::vector<std::thread> requests;
  for (int i = 0; i < 3; ++i) requests.emplace_back([&] { mark_shell_exit_before_request(*bb); });
  for (auto& request : requests) request.join();
  mark_shell_exit(*bb);  // the event loop ends
  const auto lines = lines_of(path_);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) EXPECT_EQ(json::parse(line)["kind"], "shell.exit");
}

}  // namespace
}  // namespace pelk
