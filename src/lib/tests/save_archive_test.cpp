#include <gtest/gtest.h>

#include <cstring>

#include "lib/commands/save_archive.h"
#include "scratch_dir.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

TEST(SaveArchive, NumberedNamesGoBeforeTheExtension) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"voice-diag.zip", 0, "voice-diag.zip"},
      {"voice-diag.zip", 1, "voice-diag (1).zip"},
      {"voice-diag.zip", 12, "voice-diag (12).zip"},
      {"report.2026.zip", 2, "report.2026 (2).zip"},
  };
  for (const auto& [name, number, expected] : cases) {
    EXPECT_EQ(numbered_file_name(name, number), expected) << name << " " << number;
  }
}

class SaveArchiveFiles : public ::testing::Test {
 protected:
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  testing::ScratchDir scratch_{"pelk-save"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(SaveArchiveFiles, ASecondSaveOfTheSameNameKeepsTheFirst) {
  const SavedArchive first = save_archive(dir_, "voice-diag.zip", "first");
  const SavedArchive second = save_archive(dir_, "voice-diag.zip", "second");
  ASSERT_FALSE(first.error);
  ASSERT_FALSE(second.error);
  EXPECT_EQ(first.path, dir_ / "voice-diag.zip");
  EXPECT_EQ(second.path, dir_ / "voice-diag (1).zip");
  EXPECT_EQ(read_file(first.path), "first");
  EXPECT_EQ(read_file(second.path), "second");
  // No temporary file is left behind.
  EXPECT_EQ(names(), (std::vector<std::string>{"voice-diag (1).zip", "voice-diag.zip"}));
}

TEST_F(SaveArchiveFiles, TakenNamesAreSkippedWhateverTakesThem) {
  write_file(dir_ / "r.zip", "user's own");
  fs::create_directory(dir_ / "r (1).zip");
  fs::create_symlink(dir_ / "elsewhere", dir_ / "r (2).zip");  // dangling: still taken
  const SavedArchive saved = save_archive(dir_, "r.zip", "");
  ASSERT_FALSE(saved.error);
  EXPECT_EQ(saved.path, dir_ / "r (3).zip");
  EXPECT_EQ(read_file(saved.path), "");  // an empty body is an empty file
  EXPECT_EQ(read_file(dir_ / "r.zip"), "user's own");
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere"));
}

TEST_F(SaveArchiveFiles, AFailedWriteNamesThePathAndTheSystemsReason) {
  write_file(dir_ / "not-a-folder", "");
  const SavedArchive saved = save_archive(dir_ / "not-a-folder", "x.zip", "bytes");
  ASSERT_TRUE(saved.error);
  EXPECT_EQ(*saved.error, "не удалось сохранить " + (dir_ / "not-a-folder" / "x.zip").string() +
                              ": " + std::strerror(ENOTDIR) + " (os error " +
                              std::to_string(ENOTDIR) + ")");
}

}  // namespace
}  // namespace pelk
