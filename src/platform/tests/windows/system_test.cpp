// The Win32 side of the platform layer against a real Windows API (Wine in
// scripts/windows-tests). Where Wine differs from Windows the test says so
// beside the expectation.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/platform.h"
#include "windows_test_support.h"

namespace pelk::platform {
namespace {

namespace fs = std::filesystem;
using pelk::testing::LingeringChild;
using pelk::testing::running_under_wine;

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
    wchar_t old[32768];
    const DWORD n = GetEnvironmentVariableW(name, old, 32768);
    if (n > 0) old_ = std::wstring(old, n);
    SetEnvironmentVariableW(name, value);
  }
  ~ScopedVariable() { SetEnvironmentVariableW(name_, old_ ? old_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const wchar_t* name_;
  std::optional<std::wstring> old_;
};

TEST(WindowsFolders, DataFoldersComeFromTheEnvironmentAndNothingElse) {
  {
    ScopedVariable local(L"LOCALAPPDATA", L"C:\\users\\tester\\AppData\\Local");
    ScopedVariable roaming(L"APPDATA", L"C:\\users\\tester\\AppData\\Roaming");
    EXPECT_EQ(local_app_data_dir(), fs::path(L"C:\\users\\tester\\AppData\\Local"));
    EXPECT_EQ(roaming_app_data_dir(), fs::path(L"C:\\users\\tester\\AppData\\Roaming"));
  }
  ScopedVariable local(L"LOCALAPPDATA", nullptr);
  ScopedVariable roaming(L"APPDATA", nullptr);
  EXPECT_EQ(local_app_data_dir(), std::nullopt);
  EXPECT_EQ(roaming_app_data_dir(), std::nullopt);
}

TEST(WindowsFolders, DownloadsAndDocumentsAreTheUsersKnownFolders) {
  std::string error;
  const auto downloads = downloads_dir(error);
  const auto documents = documents_dir(error);
  ASSERT_TRUE(downloads) << error;
  ASSERT_TRUE(documents) << error;
  EXPECT_TRUE(downloads->is_absolute());
  EXPECT_TRUE(documents->is_absolute());
  EXPECT_NE(*downloads, *documents);
}

TEST(WindowsProcess, TheExecutableNameIsTheFileNameAlone) {
  EXPECT_EQ(current_exe_name(), "pelk_windows_tests.exe");
  EXPECT_EQ(current_pid(), GetCurrentProcessId());
}

TEST(WindowsIdle, TheIdleTimeIsTheAgeOfTheLastInput) {
  LASTINPUTINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetLastInputInfo(&info));
  const auto idle = idle_milliseconds();
  ASSERT_TRUE(idle);
  // Wine without a display never sees input: the last input stays at tick 0
  // and the idle time is the time since Wine started.
  const std::uint64_t expected = GetTickCount() - info.dwTime;
  EXPECT_LE(*idle, expected + 1000);
  EXPECT_GE(*idle + 1000, expected);
}

// A window of a class of our own whose procedure counts the system commands
// that reach it.
struct CountingWindow {
  static inline int keymenu_zero = 0;
  static inline int other_commands = 0;

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
    if (message == WM_SYSCOMMAND) {
      if ((w_param & 0xFFF0) == SC_KEYMENU && l_param == 0)
        ++keymenu_zero;
      else
        ++other_commands;
      return 0;  // never really enter a menu in a test
    }
    return DefWindowProcW(window, message, w_param, l_param);
  }

  CountingWindow() {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"pelk-test-window";
    RegisterClassW(&window_class);
    // Message-only: Wine without a display creates no top-level window, and
    // the subclass and the messages work the same on either.
    handle = CreateWindowExW(0, window_class.lpszClassName, L"test", 0, 0, 0, 0, 0, HWND_MESSAGE,
                             nullptr, window_class.hInstance, nullptr);
    keymenu_zero = 0;
    other_commands = 0;
  }
  ~CountingWindow() { DestroyWindow(handle); }
  CountingWindow(const CountingWindow&) = delete;
  CountingWindow& operator=(const CountingWindow&) = delete;

  void send_commands() {
    SendMessageW(handle, WM_SYSCOMMAND, SC_KEYMENU, 0);        // Alt alone
    SendMessageW(handle, WM_SYSCOMMAND, SC_KEYMENU | 0x3, 0);  // low bits belong to the system
    SendMessageW(handle, WM_SYSCOMMAND, SC_KEYMENU, ' ');      // Alt+Space
    SendMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
  }

  HWND handle = nullptr;
};

TEST(WindowsAltMenu, OnlyTheKeyboardMenuWithoutACharacterIsSwallowed) {
  CountingWindow window;
  ASSERT_NE(window.handle, nullptr);
  window.send_commands();
  EXPECT_EQ(CountingWindow::keymenu_zero, 2);  // without the subclass, everything arrives
  EXPECT_EQ(CountingWindow::other_commands, 2);

  ASSERT_TRUE(swallow_alt_menu(reinterpret_cast<std::intptr_t>(window.handle)));
  window.send_commands();
  EXPECT_EQ(CountingWindow::keymenu_zero, 2);
  EXPECT_EQ(CountingWindow::other_commands, 4);  // Alt+Space and the close still pass
  EXPECT_EQ(SendMessageW(window.handle, WM_GETTEXTLENGTH, 0, 0), 4);  // other messages untouched

  // A second call on the same window replaces the subclass rather than stacking one.
  ASSERT_TRUE(swallow_alt_menu(reinterpret_cast<std::intptr_t>(window.handle)));
  window.send_commands();
  EXPECT_EQ(CountingWindow::other_commands, 6);
}

TEST(WindowsAltMenu, NoWindowIsRefused) {
  EXPECT_FALSE(swallow_alt_menu(0));
}

TEST(WindowsTaskbar, AWindowKeptOffTheTaskbarIsAToolWindowWithoutAnAppButton) {
  CountingWindow window;
  ASSERT_NE(window.handle, nullptr);
  SetWindowLongPtrW(window.handle, GWL_EXSTYLE, WS_EX_APPWINDOW);
  ASSERT_TRUE(keep_off_taskbar(reinterpret_cast<std::intptr_t>(window.handle)));
  const LONG_PTR style = GetWindowLongPtrW(window.handle, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(style & WS_EX_APPWINDOW);
  EXPECT_FALSE(keep_off_taskbar(0));
}

class WindowsEarlierCopy : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ignored;
    fs::remove(pelk::testing::impostor_mark(), ignored);
    fs::remove(impostor_, ignored);
  }
  // A program named taskkill.exe in this program's folder, which a bare name
  // would find before the system's.
  void plant_impostor() { fs::copy_file(pelk::testing::own_path(), impostor_); }

  const fs::path impostor_ = pelk::testing::own_path().parent_path() / "taskkill.exe";
};

TEST_F(WindowsEarlierCopy, OnlyAProcessOfTheSameNameIsEndedBySystemsTaskkill) {
  plant_impostor();
  LingeringChild child;
  ASSERT_TRUE(child.started());
  const bool ended = end_earlier_copy(child.pid(), current_exe_name());
  EXPECT_FALSE(fs::exists(pelk::testing::impostor_mark()))
      << "taskkill was found on the search path";
  if (running_under_wine()) {
    // Wine's taskkill knows no /FI filters: it refuses and ends nothing.
    EXPECT_FALSE(ended);
    EXPECT_FALSE(child.ended_within(0));
  } else {
    EXPECT_TRUE(ended);
    EXPECT_TRUE(child.ended_within(5000));
  }
}

TEST_F(WindowsEarlierCopy, AnotherProgramsProcessIsLeftRunning) {
  LingeringChild child;
  ASSERT_TRUE(child.started());
  // Windows' taskkill answers 0 also when its filters match nothing, so only
  // the process itself tells.
  end_earlier_copy(child.pid(), "other.exe");
  EXPECT_FALSE(child.ended_within(200));
}

TEST_F(WindowsEarlierCopy, ImpossibleIdsAreRefusedWithoutRunningAnything) {
  plant_impostor();
  for (std::uint32_t pid : {0u, 1u, 0x80000000u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(end_earlier_copy(pid, current_exe_name())) << pid;
  }
  EXPECT_FALSE(end_earlier_copy(GetCurrentProcessId(), ""));
  EXPECT_FALSE(fs::exists(pelk::testing::impostor_mark()));
}

TEST(WindowsNotification, ABalloonIsShownOrTheSystemsReasonAnswered) {
  const auto error = show_notification("pelk", "Заголовок", std::string(400, 'x'));
  if (running_under_wine()) {
    // Wine without a desktop has no notification area to take the icon.
    if (error) {
      EXPECT_NE(error->find("Shell_NotifyIconW"), std::string::npos) << *error;
    }
  } else {
    EXPECT_EQ(error, std::nullopt);
  }
}

}  // namespace
}  // namespace pelk::platform
