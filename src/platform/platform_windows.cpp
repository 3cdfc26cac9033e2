#include "platform/platform.h"

#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#include <windows.h>

#include <commctrl.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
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

// GetLastError tells why when it answers false.
bool write_handle_all(HANDLE h, const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(h, data, chunk, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    data += written;
    left -= written;
  }
  return true;
}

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

// A program of the system folder by its full path: a bare name would be
// looked up in the program's own folder and the working folder first.
std::wstring system_program(const wchar_t* file_name) {
  wchar_t folder[MAX_PATH];
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return L"";
  return std::wstring(folder, n) + L"\\" + file_name;
}

// Starts a system program with an already quoted argument text, without
// looking the program up on the search path.
bool start_system_program(const wchar_t* file_name, const std::wstring& arguments, DWORD flags,
                          PROCESS_INFORMATION& info) {
  const std::wstring program = system_program(file_name);
  if (program.empty()) return false;
  std::wstring command = quote_argument(program) + L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        nullptr, &startup, &info) != FALSE;
}

// Starts a system program that runs on its own: its handles are released at
// once and its exit is never waited for. nullopt once it started.
std::optional<std::string> launch_system_program(const wchar_t* file_name,
                                                 const std::wstring& arguments) {
  PROCESS_INFORMATION info{};
  if (!start_system_program(file_name, arguments, 0, info)) return os_error(GetLastError());
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return std::nullopt;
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

namespace {

std::optional<std::wstring> exe_path() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::nullopt;
    if (n < buffer.size()) return std::wstring(buffer.data(), n);
    if (buffer.size() > 32768) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string current_exe_name() {
  const auto path = exe_path();
  if (!path) return "";
  auto name = std::filesystem::path(*path).filename().u8string();
  return std::string(name.begin(), name.end());
}

std::uint64_t precise_time_since_1601() {
  FILETIME ft{};
  GetSystemTimePreciseAsFileTime(&ft);
  return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// The interrupt time leaves out the time the system slept, so a laptop
// waking from sleep does not look like a hang.
std::uint64_t awake_ms() {
  ULONGLONG units = 0;
  QueryUnbiasedInterruptTime(&units);
  return units / 10000ULL;
}

// taskkill matches both the id and the image name, so a reused id of another
// program is never ended.
bool end_earlier_copy(std::uint32_t pid, const std::string& exe_name) {
  if (pid <= 1 || pid > 0x7fffffffU || exe_name.empty()) return false;
  std::wstring arguments;
  for (const std::wstring& arg :
       {std::wstring(L"/F"), std::wstring(L"/FI"), L"PID eq " + std::to_wstring(pid),
        std::wstring(L"/FI"), L"IMAGENAME eq " + widen(exe_name)}) {
    arguments += (arguments.empty() ? L"" : L" ") + quote_argument(arg);
  }
  PROCESS_INFORMATION info{};
  if (!start_system_program(L"taskkill.exe", arguments, CREATE_NO_WINDOW, info)) return false;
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
  return write_handle_all(as_handle(handle_), bytes);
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

bool write_new_file(const std::filesystem::path& path, const std::string& bytes,
                    std::string& error) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = os_error(GetLastError());
    return false;
  }
  const bool written = write_handle_all(h, bytes);
  if (!written) error = os_error(GetLastError());
  CloseHandle(h);
  return written;
}

RenameOutcome rename_if_free(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string& error) {
  if (MoveFileExW(from.c_str(), to.c_str(), 0)) return RenameOutcome::Renamed;
  const DWORD failed = GetLastError();
  if (failed == ERROR_ALREADY_EXISTS || failed == ERROR_FILE_EXISTS) {
    return RenameOutcome::NameTaken;
  }
  error = os_error(failed);
  return RenameOutcome::Failed;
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

// rundll32 reads its own command line, so only an argument that needs quotes gets them.
std::wstring argument(const std::wstring& arg) {
  const bool plain = !arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos;
  return plain ? arg : quote_argument(arg);
}

constexpr UINT_PTR kAltMenuSubclassId = 0xa17e00;

// Alt or F10 alone arrives as SC_KEYMENU with lParam 0; Alt with a character
// (Alt+Space) carries the character and still opens the system menu.
LRESULT CALLBACK alt_menu_subclass_proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param,
                                        UINT_PTR, DWORD_PTR) {
  if (message == WM_SYSCOMMAND && (w_param & 0xFFF0) == SC_KEYMENU && l_param == 0) return 0;
  return DefSubclassProc(window, message, w_param, l_param);
}

constexpr UINT kBalloonIconId = 1;
constexpr UINT kBalloonCallback = WM_APP + 0x17e;

// The notification-area icon that carries the balloons exists only while a
// balloon shows, so no second icon stays beside the tray's own.
LRESULT CALLBACK balloon_window_proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
  if (message == kBalloonCallback) {
    const UINT event = LOWORD(l_param);
    if (event == NIN_BALLOONTIMEOUT || event == NIN_BALLOONHIDE || event == NIN_BALLOONUSERCLICK) {
      NOTIFYICONDATAW data{};
      data.cbSize = sizeof data;
      data.hWnd = window;
      data.uID = kBalloonIconId;
      Shell_NotifyIconW(NIM_DELETE, &data);
    }
    return 0;
  }
  return DefWindowProcW(window, message, w_param, l_param);
}

// A message-only window of the thread that first shows a notification (the
// main thread, whose message loop then serves it).
HWND balloon_window() {
  static const HWND window = [] {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = balloon_window_proc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"pelk-balloons";
    RegisterClassW(&window_class);
    return CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           window_class.hInstance, nullptr);
  }();
  return window;
}

// Copies as much of text as fits with its terminating zero, never half of a
// surrogate pair.
template <std::size_t N>
void copy_cut(wchar_t (&field)[N], const std::string& text) {
  std::wstring wide = widen(text);
  if (wide.size() > N - 1) {
    wide.resize(N - 1);
    if (wide.back() >= 0xD800 && wide.back() <= 0xDBFF) wide.pop_back();
  }
  std::copy(wide.begin(), wide.end(), field);
  field[wide.size()] = L'\0';
}

}  // namespace

// The system heap hands large blocks back to the system when they are freed.
void return_large_blocks_promptly() {}

bool swallow_alt_menu(std::intptr_t window) {
  return SetWindowSubclass(reinterpret_cast<HWND>(window), alt_menu_subclass_proc,
                           kAltMenuSubclassId, 0) != FALSE;
}

// A tool window has no taskbar button unless it asks for one.
bool keep_off_taskbar(std::intptr_t window) {
  const HWND handle = reinterpret_cast<HWND>(window);
  if (handle == nullptr || !IsWindow(handle)) return false;
  const LONG_PTR style = GetWindowLongPtrW(handle, GWL_EXSTYLE);
  SetLastError(0);
  return SetWindowLongPtrW(handle, GWL_EXSTYLE,
                           (style | WS_EX_TOOLWINDOW) & ~static_cast<LONG_PTR>(WS_EX_APPWINDOW)) !=
             0 ||
         GetLastError() == 0;
}

// Balloon texts are plain.
bool notification_body_markup() {
  return false;
}

std::optional<std::string> show_notification(const std::string& product, const std::string& title,
                                             const std::string& body) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = balloon_window();
  if (data.hWnd == nullptr) return os_error(GetLastError());
  data.uID = kBalloonIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
  data.uCallbackMessage = kBalloonCallback;
  data.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  if (data.hIcon == nullptr)
    data.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
  copy_cut(data.szTip, product);
  copy_cut(data.szInfoTitle, title);
  copy_cut(data.szInfo, body);
  data.dwInfoFlags = NIIF_INFO;
  // A balloon still showing is replaced by the new one.
  if (Shell_NotifyIconW(NIM_MODIFY, &data)) return std::nullopt;
  SetLastError(0);
  if (!Shell_NotifyIconW(NIM_ADD, &data)) {
    return "Shell_NotifyIconW: " + os_error(GetLastError());
  }
  data.uVersion = NOTIFYICON_VERSION_4;
  Shell_NotifyIconW(NIM_SETVERSION, &data);
  return std::nullopt;
}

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

namespace {

// Creates the key (and its parents) and sets its default value.
bool set_default_value(const std::wstring& key, const std::wstring& value) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  const bool ok =
      RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     bytes) == ERROR_SUCCESS;
  RegCloseKey(handle);
  return ok;
}

bool set_empty_value(const std::wstring& key, const wchar_t* name) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_SET_VALUE, &handle) != ERROR_SUCCESS) {
    return false;
  }
  const wchar_t empty[] = L"";
  const bool ok = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(empty),
                                 sizeof empty) == ERROR_SUCCESS;
  RegCloseKey(handle);
  return ok;
}

}  // namespace

// The standard entries of a URL scheme for the current user; the system then
// starts the program with the link as its only argument.
bool register_url_scheme(const std::string& scheme, const std::string&, const std::string&) {
  const auto exe = exe_path();
  if (!exe || scheme.empty()) return false;
  const std::wstring name = widen(scheme);
  const std::wstring key = L"Software\\Classes\\" + name;
  return set_default_value(key, L"URL:" + name + L" protocol") &&
         set_empty_value(key, L"URL Protocol") &&
         set_default_value(key + L"\\DefaultIcon", *exe + L",0") &&
         set_default_value(key + L"\\shell\\open\\command", L"\"" + *exe + L"\" \"%1\"");
}

// The URL handler of the system, started with exactly two arguments; its
// handles are released at once and its exit is never waited for.
std::optional<std::string> open_url(const std::string& url) {
  return launch_system_program(
      L"rundll32.exe", argument(L"url.dll,FileProtocolHandler") + L" " + argument(widen(url)));
}

// The installer waits in the user's temporary folder, one name per process.
std::optional<std::filesystem::path> release_destination(std::string& error) {
  wchar_t folder[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  if (n == 0 || n > MAX_PATH) {
    error = os_error(GetLastError());
    return std::nullopt;
  }
  return std::filesystem::path(std::wstring(folder, n)) /
         (L"pelk-update-" + std::to_wstring(GetCurrentProcessId()) + L".msi");
}

bool replace_file_durably(const std::filesystem::path& path, const std::string& bytes,
                          std::string& error) {
  static std::atomic<unsigned> counter{0};
  const auto temp = path.parent_path() /
                    (path.filename().wstring() + L".update-" +
                     std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++));
  if (!write_new_file(temp, bytes, error)) return false;
  HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  const bool synced = h != INVALID_HANDLE_VALUE && FlushFileBuffers(h) != 0;
  const DWORD sync_error = GetLastError();
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  if (synced && MoveFileExW(temp.c_str(), path.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  error = os_error(synced ? GetLastError() : sync_error);
  DeleteFileW(temp.c_str());
  return false;
}

// msiexec of the system folder, never one found on the search path.
std::optional<std::string> start_release(const std::filesystem::path& path) {
  return launch_system_program(L"msiexec.exe",
                               L"/i " + quote_argument(path.wstring()) + L" /passive");
}

}  // namespace pelk::platform
