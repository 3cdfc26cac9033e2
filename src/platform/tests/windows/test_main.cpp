// The Windows platform tests' entry. The same program also serves as the
// stand-ins some tests start: a process that only lingers, and a program
// named like a system program that leaves a mark when it is run.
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
  const std::string name = pelk::platform::current_exe_name();
  if (name == "taskkill.exe" || name == "rundll32.exe") {
    // A copy planted under a system program's name: leave the mark, pretend success.
    std::ofstream(pelk::testing::impostor_mark()) << pelk::platform::current_exe_name();
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
