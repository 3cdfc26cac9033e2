#pragma once
// Helpers of the Windows platform tests: Wine detection, the processes the
// tests start themselves, and the programs planted under a system program's
// name with the marks they leave.

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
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

// The names this program answers to as a planted system program.
inline bool is_planted_name(const std::string& name) {
  return name == "taskkill.exe" || name == "rundll32.exe" || name == "msiexec.exe";
}

// Where a copy of this program run under a system program's name writes the
// command line it was started with (UTF-8).
inline std::filesystem::path mark_of(const std::filesystem::path& program) {
  return program.parent_path() / (program.filename().wstring() + L".ran.txt");
}

inline std::optional<std::string> read_mark(const std::filesystem::path& program) {
  std::ifstream in(mark_of(program), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A program started without being waited for leaves its mark when it gets to
// run; this waits for it, as long as a loaded machine may need.
inline std::optional<std::string> wait_for_mark(const std::filesystem::path& program) {
  for (int i = 0; i < 600; ++i) {
    if (auto mark = read_mark(program); mark && !mark->empty()) return mark;
    Sleep(50);
  }
  return std::nullopt;
}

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

inline std::filesystem::path system_folder() {
  wchar_t folder[MAX_PATH];
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  return std::filesystem::path(std::wstring(folder, n));
}

// A copy of this program put in the system folder in place of a system
// program, for as long as it lives. Only under Wine, whose prefix is the
// test's own: on Windows that folder belongs to the system. Wine runs a file
// found there only because scripts/windows-tests tells it, before this process
// starts, to prefer a file over its own built-in program for these names.
class PlantedSystemProgram {
 public:
  explicit PlantedSystemProgram(const std::wstring& name)
      : path_(system_folder() / name), saved_(system_folder() / (name + L".pelk-saved")) {
    std::error_code ignored;
    std::filesystem::remove(mark_of(path_), ignored);
    had_original_ = MoveFileExW(path_.c_str(), saved_.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    planted_ = CopyFileW(own_path().c_str(), path_.c_str(), FALSE) != 0;
  }
  ~PlantedSystemProgram() {
    std::error_code ignored;
    std::filesystem::remove(mark_of(path_), ignored);
    if (had_original_)
      MoveFileExW(saved_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
    else
      std::filesystem::remove(path_, ignored);
  }
  PlantedSystemProgram(const PlantedSystemProgram&) = delete;
  PlantedSystemProgram& operator=(const PlantedSystemProgram&) = delete;

  bool planted() const { return planted_; }
  const std::filesystem::path& path() const { return path_; }
  std::optional<std::string> command_line() const { return wait_for_mark(path_); }

 private:
  std::filesystem::path path_;
  std::filesystem::path saved_;
  bool had_original_ = false;
  bool planted_ = false;
};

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
