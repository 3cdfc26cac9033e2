// The system programs the shell starts (rundll32 for links, msiexec for an
// update) are taken from the system folder by full path with exactly the
// arguments meant. Under Wine a copy of this test program stands in for each,
// planted in the system folder, and writes down the command line it got; a
// second copy in this program's own folder, where a bare name would be found
// first, must never run.
#include <gtest/gtest.h>

#include <windows.h>

// Needs the types windows.h declares.
#include <shellapi.h>

#include "platform/platform.h"
#include "windows_test_support.h"

namespace pelk::platform {
namespace {

namespace fs = std::filesystem;
using pelk::testing::PlantedSystemProgram;

// A copy of this program under a system program's name in this program's folder.
class SearchPathImpostor {
 public:
  explicit SearchPathImpostor(const std::wstring& name)
      : path_(pelk::testing::own_path().parent_path() / name) {
    fs::copy_file(pelk::testing::own_path(), path_, fs::copy_options::overwrite_existing);
  }
  ~SearchPathImpostor() {
    std::error_code ignored;
    fs::remove(pelk::testing::mark_of(path_), ignored);
    fs::remove(path_, ignored);
  }
  SearchPathImpostor(const SearchPathImpostor&) = delete;
  SearchPathImpostor& operator=(const SearchPathImpostor&) = delete;

  bool ran() const { return fs::exists(pelk::testing::mark_of(path_)); }

 private:
  fs::path path_;
};

// The arguments as the started program reads them back.
std::vector<std::wstring> arguments_of(const std::string& command_line) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, command_line.c_str(), -1, nullptr, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, command_line.c_str(), -1, wide.data(), n);
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(wide.c_str(), &count);
  std::vector<std::wstring> out(argv, argv + count);
  LocalFree(argv);
  return out;
}

class WindowsSystemPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pelk::testing::running_under_wine())
      GTEST_SKIP() << "the system folder is the administrator's";
  }
};

TEST_F(WindowsSystemPrograms, ALinkOpensThroughTheSystemsRundll32WithExactlyTwoArguments) {
  const std::pair<std::string, std::wstring> links[] = {
      {"https://example.org/a?b=1&c=%D0%B6", L"https://example.org/a?b=1&c=%D0%B6"},
      // Quoted only when it must be: rundll32 reads its own command line.
      {"https://example.org/a b", L"https://example.org/a b"},
  };
  for (const auto& [url, expected] : links) {
    SearchPathImpostor impostor(L"rundll32.exe");
    PlantedSystemProgram rundll32(L"rundll32.exe");
    ASSERT_TRUE(rundll32.planted());
    EXPECT_EQ(open_url(url), std::nullopt) << url;
    const auto line = rundll32.command_line();
    ASSERT_TRUE(line) << url;
    EXPECT_EQ(arguments_of(*line),
              (std::vector<std::wstring>{rundll32.path().wstring(), L"url.dll,FileProtocolHandler",
                                         expected}))
        << *line;
    EXPECT_FALSE(impostor.ran()) << url;
  }
}

TEST_F(WindowsSystemPrograms, AReleaseStartsThroughTheSystemsMsiexecInPassiveMode) {
  SearchPathImpostor impostor(L"msiexec.exe");
  PlantedSystemProgram msiexec(L"msiexec.exe");
  ASSERT_TRUE(msiexec.planted());
  std::string error;
  const auto release = release_destination(error);
  ASSERT_TRUE(release) << error;
  EXPECT_EQ(release->filename().wstring(),
            L"pelk-update-" + std::to_wstring(GetCurrentProcessId()) + L".msi");
  EXPECT_EQ(start_release(*release), std::nullopt);
  const auto line = msiexec.command_line();
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, "\"" + msiexec.path().string() + "\" /i \"" + release->string() + "\" /passive");
  EXPECT_FALSE(impostor.ran());
}

}  // namespace
}  // namespace pelk::platform
