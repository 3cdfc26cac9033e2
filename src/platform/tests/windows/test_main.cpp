// The Windows platform tests' entry. The same program also serves as the
// stand-ins some tests start: a process that only lingers, and a program
// named like a system program that writes down its command line and
// pretends success.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

#include "platform/platform.h"
#include "windows_test_support.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == pelk::testing::kLingerArgument) {
    Sleep(120000);
    return 0;
  }
  if (pelk::testing::is_planted_name(pelk::platform::current_exe_name())) {
    const std::wstring line = GetCommandLineW();
    std::string utf8(
        WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    // Written beside and then renamed, so a reader never sees half of it.
    const auto mark = pelk::testing::mark_of(pelk::testing::own_path());
    auto partial = mark;
    partial += L".part";
    std::ofstream(partial, std::ios::binary) << utf8;
    MoveFileExW(partial.c_str(), mark.c_str(), MOVEFILE_REPLACE_EXISTING);
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
