// Runs on both systems: in the Linux unit tests and, cross-built, under Wine.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/platform.h"
#include "scratch_dir.h"

namespace pelk::platform {
namespace {

namespace fs = std::filesystem;
using pelk::testing::read_file;
using pelk::testing::write_file;

class PlatformFiles : public ::testing::Test {
 protected:
  pelk::testing::ScratchDir scratch_{"pelk-files"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(PlatformFiles, AnAppendFileGrowsWhileOthersReadWriteAndDeleteIt) {
  const fs::path path = dir_ / "journal.log";
  auto file = AppendFile::open(path);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->write_all("one\n"));
  // Another writer appends in between; our next line still lands at the end.
  {
    std::ofstream other(path, std::ios::binary | std::ios::app);
    other << "other\n";
  }
  ASSERT_TRUE(file->write_all("two\n"));
  EXPECT_EQ(read_file(path), "one\nother\ntwo\n");  // read while still open
  EXPECT_EQ(file->size(), 14u);
  EXPECT_TRUE(file->flush_to_disk());

  // Renamed and replaced while open, as rotation does.
  ASSERT_TRUE(replace_file(path, dir_ / "journal.1.log"));
  EXPECT_EQ(read_file(dir_ / "journal.1.log"), "one\nother\ntwo\n");
  auto reopened = AppendFile::open(path);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->size(), 0u);
  EXPECT_TRUE(fs::remove(path));  // deleted by another party while open
}

TEST_F(PlatformFiles, AnAppendFileInAMissingFolderIsNotOpened) {
  EXPECT_FALSE(AppendFile::open(dir_ / "missing" / "journal.log"));
}

TEST_F(PlatformFiles, ReplacingOverwritesTheTarget) {
  write_file(dir_ / "runtime.tmp", "new");
  write_file(dir_ / "runtime.json", "old");
  EXPECT_TRUE(replace_file(dir_ / "runtime.tmp", dir_ / "runtime.json"));
  EXPECT_EQ(read_file(dir_ / "runtime.json"), "new");
  EXPECT_FALSE(fs::exists(dir_ / "runtime.tmp"));
  EXPECT_FALSE(replace_file(dir_ / "runtime.tmp", dir_ / "runtime.json"));
}

TEST_F(PlatformFiles, ReplacingContentsSwapsTheWholeFileAndLeavesNoTemporary) {
  const fs::path path = dir_ / "state.json";
  EXPECT_TRUE(replace_file_contents(path, "first"));
  write_file(dir_ / "state.json.tmp", "left by a crash");
  EXPECT_TRUE(replace_file_contents(path, "second"));
  EXPECT_EQ(read_file(path), "second");
  EXPECT_FALSE(fs::exists(dir_ / "state.json.tmp"));
  EXPECT_FALSE(replace_file_contents(dir_ / "missing" / "state.json", "x"));
}

TEST_F(PlatformFiles, ANewFileIsNeverWrittenThroughAnExistingOne) {
  std::string error;
  EXPECT_TRUE(write_new_file(dir_ / "a.zip", "bytes", error));
  EXPECT_EQ(read_file(dir_ / "a.zip"), "bytes");
  EXPECT_FALSE(write_new_file(dir_ / "a.zip", "other", error));
  EXPECT_NE(error.find("os error"), std::string::npos) << error;
  EXPECT_EQ(read_file(dir_ / "a.zip"), "bytes");
  error.clear();
  EXPECT_FALSE(write_new_file(dir_ / "missing" / "b.zip", "x", error));
  EXPECT_FALSE(error.empty());
}

TEST_F(PlatformFiles, RenamingIfFreeLeavesATakenNameAlone) {
  write_file(dir_ / "tmp", "new");
  write_file(dir_ / "taken.zip", "old");
  std::string error;
  EXPECT_EQ(rename_if_free(dir_ / "tmp", dir_ / "taken.zip", error), RenameOutcome::NameTaken);
  EXPECT_EQ(read_file(dir_ / "taken.zip"), "old");
  EXPECT_EQ(rename_if_free(dir_ / "tmp", dir_ / "free.zip", error), RenameOutcome::Renamed);
  EXPECT_EQ(read_file(dir_ / "free.zip"), "new");
  EXPECT_FALSE(fs::exists(dir_ / "tmp"));
  EXPECT_EQ(rename_if_free(dir_ / "tmp", dir_ / "other.zip", error), RenameOutcome::Failed);
  EXPECT_FALSE(error.empty());
}

TEST_F(PlatformFiles, ADurableReplacementPutsTheWholeFileAndLeavesNoTemporaryOne) {
  const fs::path target = dir_ / "pelk";
  write_file(target, "old release");
  std::string error;
  ASSERT_TRUE(replace_file_durably(target, "new release", error)) << error;
  EXPECT_EQ(read_file(target), "new release");
#ifndef _WIN32
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                fs::perms::others_read | fs::perms::others_exec);
#endif
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);
}

TEST_F(PlatformFiles, AFailedDurableReplacementLeavesTheTargetAsItWas) {
  // A folder in the way: the rename over it fails after the temporary file was written.
  fs::create_directories(dir_ / "pelk" / "inside");
  std::string error;
  EXPECT_FALSE(replace_file_durably(dir_ / "pelk", "new release", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir_ / "pelk" / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);
  error.clear();
  EXPECT_FALSE(replace_file_durably(dir_ / "missing" / "pelk", "x", error));
  EXPECT_FALSE(error.empty());
}

TEST_F(PlatformFiles, AReleaseGoesWhereThisSystemStartsItFrom) {
  std::string error;
  const auto destination = release_destination(error);
  ASSERT_TRUE(destination) << error;
#ifdef _WIN32
  EXPECT_EQ(destination->extension(), ".msi");
  EXPECT_TRUE(fs::is_directory(destination->parent_path()));
#else
  EXPECT_TRUE(fs::equivalent(*destination, "/proc/self/exe"));
#endif
}

}  // namespace
}  // namespace pelk::platform
