#pragma once
// Helpers of the Windows platform tests: Wine detection, the processes the
// tests start themselves, and the mark left by an impostor program.

#include <windows.h>

#include <filesystem>
#include <string>

namespace pelk::testing {

inline constexpr char kLingerArgument[] = "--linger";

// Wine's ntdll exports wine_get_version; Windows' does not.
inline bool running_under_wine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

inline std::filesystem::path own_path() {
  wchar_t buffer[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return std::filesystem::path(std::wstring(buffer, n));
}

// Where a copy of this program run under another name writes its mark.
inline std::filesystem::path impostor_mark() {
  return own_path().parent_path() / "impostor-ran.txt";
}

// A copy of this program that only sleeps; ended by the test that started it.
class LingeringChild {
 public:
  LingeringChild() {
    const std::wstring program = own_path().wstring();
    std::wstring command = L"\"" + program + L"\" --linger";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &info_) != FALSE;
  }
  ~LingeringChild() {
    if (!started_) return;
    TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, 5000);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  LingeringChild(const LingeringChild&) = delete;
  LingeringChild& operator=(const LingeringChild&) = delete;

  bool started() const { return started_; }
  std::uint32_t pid() const { return info_.dwProcessId; }
  bool ended_within(DWORD ms) const {
    return WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0;
  }

 private:
  bool started_ = false;
  PROCESS_INFORMATION info_{};
};

}  // namespace pelk::testing
