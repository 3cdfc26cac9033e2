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
using pelk::testing::ScopedVariable;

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

// A key pressed or released through the system's input queue, as a keyboard would.
void send_key(WORD virtual_key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtual_key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
}

TEST(WindowsIdle, InputMakesTheIdleTimeStartAgainAndItGrowsWithoutIt) {
  const auto before = idle_milliseconds();
  ASSERT_TRUE(before);
  Sleep(300);
  const auto later = idle_milliseconds();
  ASSERT_TRUE(later);
  EXPECT_GT(*later, *before);  // no input in between: the idle time only grew
  send_key(VK_SHIFT, true);
  send_key(VK_SHIFT, false);
  const auto after = idle_milliseconds();
  ASSERT_TRUE(after);
  EXPECT_LT(*after, *later);  // the key was the last input
}

TEST(WindowsKeys, TheKeyReaderSeesAKeyHeldOnlyWhileItIsDown) {
  const auto reader = open_key_reader();
  ASSERT_NE(reader, nullptr);
  reader->new_cycle();
  EXPECT_FALSE(reader->is_down(VK_F9));
  send_key(VK_F9, true);
  reader->new_cycle();
  EXPECT_TRUE(reader->is_down(VK_F9));
  EXPECT_FALSE(reader->is_down(VK_F10));
  send_key(VK_F9, false);
  reader->new_cycle();
  EXPECT_FALSE(reader->is_down(VK_F9));
}

TEST(WindowsStore, AProcessStartedFromAFileIsNoStorePackage) {
  // What the check reads: the system's own answer for a process without a
  // package (APPMODEL_ERROR_NO_PACKAGE). A packaged process needs a Store
  // installation, which neither Wine nor a test run has.
  using PackageName = LONG(WINAPI*)(UINT32*, PWSTR);
  auto name = reinterpret_cast<PackageName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetCurrentPackageFullName")));
  ASSERT_NE(name, nullptr);
  UINT32 length = 0;
  EXPECT_EQ(name(&length, nullptr), APPMODEL_ERROR_NO_PACKAGE);
  EXPECT_FALSE(is_store_package());
  EXPECT_FALSE(is_store_package());  // cached, the same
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
    fs::remove(pelk::testing::mark_of(impostor_), ignored);
    fs::remove(impostor_, ignored);
  }
  // A program named taskkill.exe in this program's folder, which a bare name
  // would find before the system's.
  void plant_impostor() {
    fs::copy_file(pelk::testing::own_path(), impostor_, fs::copy_options::overwrite_existing);
  }

  const fs::path impostor_ = pelk::testing::own_path().parent_path() / "taskkill.exe";
};

TEST_F(WindowsEarlierCopy, TheSystemsTaskkillGetsTheIdAndTheImageNameAsFilters) {
  if (!running_under_wine()) GTEST_SKIP() << "the system folder is the administrator's";
  plant_impostor();
  pelk::testing::PlantedSystemProgram taskkill(L"taskkill.exe");
  ASSERT_TRUE(taskkill.planted());
  LingeringChild child;
  ASSERT_TRUE(child.started());
  // The planted program answers 0 as the system's does when it ended the process.
  EXPECT_TRUE(end_earlier_copy(child.pid(), current_exe_name()));
  EXPECT_EQ(taskkill.command_line(),
            "\"" + taskkill.path().string() + "\" \"/F\" \"/FI\" \"PID eq " +
                std::to_string(child.pid()) + "\" \"/FI\" \"IMAGENAME eq pelk_windows_tests.exe\"");
  EXPECT_FALSE(fs::exists(pelk::testing::mark_of(impostor_)))
      << "taskkill was found on the search path";
}

TEST_F(WindowsEarlierCopy, OnlyAProcessOfTheSameNameIsEndedBySystemsTaskkill) {
  // Wine's taskkill knows no /FI filters and ends nothing, so the ending
  // itself is Windows' to show; under Wine the test above checks the filters.
  if (running_under_wine()) GTEST_SKIP() << "Wine's taskkill refuses /FI filters";
  plant_impostor();
  LingeringChild child;
  ASSERT_TRUE(child.started());
  EXPECT_TRUE(end_earlier_copy(child.pid(), current_exe_name()));
  EXPECT_TRUE(child.ended_within(5000));
  EXPECT_FALSE(fs::exists(pelk::testing::mark_of(impostor_)))
      << "taskkill was found on the search path";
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
  EXPECT_FALSE(fs::exists(pelk::testing::mark_of(impostor_)));
}

TEST(WindowsNotification, ABalloonPutsOneIconInTheNotificationAreaAndTheNextOneReplacesIt) {
  const auto shown = show_notification("pelk", "Заголовок", std::string(400, 'x'));
  // The icon that carries the balloons belongs to the platform layer's own message-only window.
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = FindWindowExW(HWND_MESSAGE, nullptr, L"pelk-balloons", nullptr);
  icon.uID = 1;
  ASSERT_NE(icon.hWnd, nullptr);
  if (running_under_wine()) {
    // Wine without a display has no notification area, so no balloon can show; what it
    // shows is that the refusal comes back with the system's reason and leaves no icon.
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->starts_with("Shell_NotifyIconW: ")) << *shown;
    EXPECT_NE(shown->find("(os error "), std::string::npos) << *shown;
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &icon));
    return;
  }
  ASSERT_EQ(shown, std::nullopt);
  EXPECT_EQ(show_notification("pelk", "Второй", "текст"), std::nullopt);
  EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &icon));   // the icon was there
  EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &icon));  // and only one
}

}  // namespace
}  // namespace pelk::platform
