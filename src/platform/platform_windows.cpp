#include "platform/platform.h"

#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>
#include <vector>

#include "platform/ticks.h"

namespace pelk::platform {
namespace {

std::optional<std::filesystem::path> env_path(const wchar_t* name) {
  DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::wstring value(needed, L'\0');
  DWORD written = GetEnvironmentVariableW(name, value.data(), needed);
  if (written == 0 || written >= needed) return std::nullopt;
  value.resize(written);
  return std::filesystem::path(value);
}

// Quotes one argument so that CommandLineToArgvW reads it back unchanged.
std::wstring quote_argument(const std::wstring& arg) {
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"')
      out.append(backslashes * 2 + 1, L'\\');
    else
      out.append(backslashes, L'\\');
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, L'\\');
  out.push_back(L'"');
  return out;
}

std::wstring widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// SetThreadDescription exists from Windows 10 1607 on; older systems skip the name.
void name_thread(const std::wstring& name) {
  using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return;
  auto set = reinterpret_cast<SetDescription>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetThreadDescription")));
  if (set != nullptr) set(GetCurrentThread(), name.c_str());
}

HANDLE as_handle(std::intptr_t h) {
  return reinterpret_cast<HANDLE>(h);
}

}  // namespace

std::optional<std::filesystem::path> local_app_data_dir() {
  return env_path(L"LOCALAPPDATA");
}

std::optional<std::filesystem::path> roaming_app_data_dir() {
  return env_path(L"APPDATA");
}

namespace {

std::optional<std::filesystem::path> known_folder(REFKNOWNFOLDERID id, std::string& error) {
  PWSTR path = nullptr;
  const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &path);
  if (FAILED(result)) {
    CoTaskMemFree(path);
    error = "SHGetKnownFolderPath failed with HRESULT " + std::to_string(result);
    return std::nullopt;
  }
  std::filesystem::path folder(path);
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

std::optional<std::filesystem::path> downloads_dir(std::string& error) {
  return known_folder(FOLDERID_Downloads, error);
}

std::optional<std::filesystem::path> documents_dir(std::string& error) {
  return known_folder(FOLDERID_Documents, error);
}

std::uint32_t current_pid() {
  return GetCurrentProcessId();
}

std::string current_exe_name() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return "";
    if (n < buffer.size()) {
      std::filesystem::path path(std::wstring(buffer.data(), n));
      auto name = path.filename().u8string();
      return std::string(name.begin(), name.end());
    }
    if (buffer.size() > 32768) return "";
    buffer.resize(buffer.size() * 2);
  }
}

std::uint64_t precise_time_since_1601() {
  FILETIME ft{};
  GetSystemTimePreciseAsFileTime(&ft);
  return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// taskkill matches both the id and the image name, so a reused id of another
// program is never ended.
bool end_earlier_copy(std::uint32_t pid, const std::string& exe_name) {
  std::wstring command = L"taskkill";
  for (const std::wstring& arg :
       {std::wstring(L"/F"), std::wstring(L"/FI"), L"PID eq " + std::to_wstring(pid),
        std::wstring(L"/FI"), L"IMAGENAME eq " + widen(exe_name)}) {
    command += L" " + quote_argument(arg);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &info)) {
    return false;
  }
  WaitForSingleObject(info.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return code == 0;
}

std::optional<AppendFile> AppendFile::open(const std::filesystem::path& path) {
  HANDLE h = CreateFileW(path.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  return AppendFile(reinterpret_cast<std::intptr_t>(h));
}

AppendFile::AppendFile(AppendFile&& other) noexcept : handle_(other.handle_) {
  other.handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = other.handle_;
    other.handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
  }
  return *this;
}

AppendFile::~AppendFile() {
  close();
}

void AppendFile::close() {
  if (as_handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(as_handle(handle_));
  handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
}

bool AppendFile::write_all(const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(as_handle(handle_), data, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    data += written;
    left -= written;
  }
  return true;
}

std::optional<std::uint64_t> AppendFile::size() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(as_handle(handle_), &size)) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

bool AppendFile::flush_to_disk() {
  return FlushFileBuffers(as_handle(handle_)) != 0;
}

bool replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

void name_current_thread(const std::string& name) {
  name_thread(widen(name));
}

bool run_on_thread_and_wait(const std::string& name, std::size_t stack_bytes,
                            const std::function<void()>& task, std::string& error) {
  struct Start {
    const std::function<void()>* task;
    std::wstring name;
  } start{&task, widen(name)};
  HANDLE thread = CreateThread(
      nullptr, stack_bytes,
      [](LPVOID raw) -> DWORD {
        auto* s = static_cast<Start*>(raw);
        name_thread(s->name);
        (*s->task)();
        return 0;
      },
      &start, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == nullptr) {
    error = "CreateThread failed with error " + std::to_string(GetLastError());
    return false;
  }
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return true;
}

namespace {

// GetAsyncKeyState answers for whichever program has the focus; no hook is
// installed and no key is taken from anyone.
class AsyncKeyReader final : public KeyReader {
 public:
  bool is_down(int virtual_key) override {
    // The high bit is "held now"; the low "pressed since the last call" bit
    // is shared with every other caller and means nothing here.
    return (GetAsyncKeyState(virtual_key) & 0x8000) != 0;
  }
};

std::string narrow(const std::wstring& wide) {
  if (wide.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::string os_error(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = n > 0 && text != nullptr ? std::wstring(text, n) : L"";
  LocalFree(text);
  while (!message.empty() &&
         (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
    message.pop_back();
  }
  return narrow(message) + " (os error " + std::to_string(code) + ")";
}

// rundll32 reads its own command line, so only an argument that needs quotes gets them.
std::wstring argument(const std::wstring& arg) {
  const bool plain = !arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos;
  return plain ? arg : quote_argument(arg);
}

}  // namespace

std::unique_ptr<KeyReader> open_key_reader() {
  return std::make_unique<AsyncKeyReader>();
}

std::optional<std::uint64_t> idle_milliseconds() {
  LASTINPUTINFO info{};
  info.cbSize = sizeof info;
  if (!GetLastInputInfo(&info)) return std::nullopt;
  return ticks_between(info.dwTime, GetTickCount());
}

// GetCurrentPackageFullName is looked up at run time: systems before Windows 8
// do not have it, and they run no packages either.
bool is_store_package() {
  static const bool packaged = [] {
    using PackageName = LONG(WINAPI*)(UINT32*, PWSTR);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr) return false;
    auto name = reinterpret_cast<PackageName>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "GetCurrentPackageFullName")));
    if (name == nullptr) return false;
    UINT32 length = 0;
    return name(&length, nullptr) == ERROR_INSUFFICIENT_BUFFER;
  }();
  return packaged;
}

// The URL handler of the system, started with exactly two arguments; its
// handles are released at once and its exit is never waited for.
std::optional<std::string> open_url(const std::string& url) {
  std::wstring command =
      L"rundll32 " + argument(L"url.dll,FileProtocolHandler") + L" " + argument(widen(url));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    return os_error(GetLastError());
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return std::nullopt;
}

}  // namespace pelk::platform
