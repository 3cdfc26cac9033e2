#pragma once
// The operating-system calls the shell needs. One implementation per system:
// platform_linux.cpp runs here, platform_windows.cpp is plain Win32.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pelk::platform {

// Per-user folder for local application data (the heartbeat file, the journal).
std::optional<std::filesystem::path> local_app_data_dir();
// Per-user folder for roaming application data (the window-geometry file).
std::optional<std::filesystem::path> roaming_app_data_dir();

// The user's Downloads and Documents folders; empty with the lookup's error text.
std::optional<std::filesystem::path> downloads_dir(std::string& error);
std::optional<std::filesystem::path> documents_dir(std::string& error);

std::uint32_t current_pid();
// File name of the running executable; "" on any failure.
std::string current_exe_name();

// The system's precise wall clock as 100-ns units since 1601-01-01 (UTC).
std::uint64_t precise_time_since_1601();

// Milliseconds the system has been awake since it started: it neither jumps
// with clock changes nor runs while the system sleeps.
std::uint64_t awake_ms();

// Ends an earlier copy of this program: only a process whose id is > 1, fits in
// 32 signed bits and whose executable file name is exactly exe_name. Waits for
// it to end. True when the copy was ended.
bool end_earlier_copy(std::uint32_t pid, const std::string& exe_name);

// A file opened for appending that other processes may read, write and delete
// meanwhile. Every write reaches the operating system at once.
class AppendFile {
 public:
  static std::optional<AppendFile> open(const std::filesystem::path& path);
  AppendFile(AppendFile&& other) noexcept;
  AppendFile& operator=(AppendFile&& other) noexcept;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();

  bool write_all(const std::string& bytes);
  std::optional<std::uint64_t> size() const;
  bool flush_to_disk();

 private:
  explicit AppendFile(std::intptr_t handle) : handle_(handle) {}
  void close();
  std::intptr_t handle_;
};

// Renames from over to, replacing an existing file.
bool replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Writes bytes into a file that does not exist yet; an existing file or link
// at path is never written through. False with the system's error text.
bool write_new_file(const std::filesystem::path& path, const std::string& bytes,
                    std::string& error);

// Writes bytes to path + ".tmp" and renames that over path, so a crash leaves
// either the old file or the new one whole. False when either step failed.
bool replace_file_contents(const std::filesystem::path& path, const std::string& bytes);

enum class RenameOutcome { Renamed, NameTaken, Failed };
// Renames from to to only while nothing exists at to; an existing file there
// is left as it is (NameTaken). Failed comes with the system's error text.
RenameOutcome rename_if_free(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string& error);

// Where a downloaded release goes before it is started: the running
// executable itself on Linux (a release is the single executable), an
// installer file in the user's temporary folder on Windows.
std::optional<std::filesystem::path> release_destination(std::string& error);

// Puts bytes at path as a whole or not at all: a new temporary file beside it
// is written, synced to disk, made executable and renamed over path. On
// failure the temporary file is gone and path is as it was.
bool replace_file_durably(const std::filesystem::path& path, const std::string& bytes,
                          std::string& error);

// Starts the release put at path on its own and does not wait for it: the
// executable (Linux), or the Windows installer in its passive mode (a
// progress bar, no questions). nullopt once it started, else the system's text.
std::optional<std::string> start_release(const std::filesystem::path& path);

// Names the calling thread for debuggers and system tools.
void name_current_thread(const std::string& name);

// Runs task on a new named thread with the given stack size and waits for it.
// False, with the system's error text, when the thread cannot be created.
bool run_on_thread_and_wait(const std::string& name, std::size_t stack_bytes,
                            const std::function<void()>& task, std::string& error);

// The system-wide up/down state of keys and mouse buttons by Windows
// virtual-key code, whichever program has the focus. Opened and used on one
// thread (the hotkey thread); it only observes, it takes no key from anyone.
class KeyReader {
 public:
  virtual ~KeyReader() = default;
  // The start of a polling cycle: answers may be reused within one cycle.
  virtual void new_cycle() {}
  virtual bool is_down(int virtual_key) = 0;
};
// Null where no system-wide key state can be read (no X display).
std::unique_ptr<KeyReader> open_key_reader();

// Makes the allocator hand large freed blocks back to the system at once, in this process
// and in the processes it starts (the web engine's helpers among them). Called first thing,
// before the web engine starts.
void return_large_blocks_promptly();

// Keeps the Alt key (or F10) pressed alone from putting the window into menu
// mode, where it would swallow the next keys; Alt with a character and a
// click on the system menu work as before. window is the native handle.
// False when the system refused.
bool swallow_alt_menu(std::intptr_t window);

// Keeps a window that is not shown yet out of the taskbar (and the window
// switcher). window is the native handle. False when the system refused.
bool keep_off_taskbar(std::intptr_t window);

// Shows a desktop notification with only a title and a body, as product;
// nullopt when it was shown, else the system's error text.
std::optional<std::string> show_notification(const std::string& product, const std::string& title,
                                             const std::string& body);

// Whether the notification service reads markup in a notification's body
// (so text shown as is must be escaped); false when it cannot tell.
bool notification_body_markup();

// Milliseconds since the last keyboard or mouse input anywhere in the
// system; nullopt when the system cannot tell.
std::optional<std::uint64_t> idle_milliseconds();

// Whether this process runs as a packaged Store application; the answer is
// found once and then kept.
bool is_store_package();

// Makes the running executable the current user's handler of links with the
// scheme, the way the system expects; false when that could not be written.
// Linux: a hidden <app_identifier>.desktop in $XDG_DATA_HOME/applications set
// as the scheme's default with xdg-mime. Windows: the scheme's keys under
// HKEY_CURRENT_USER\Software\Classes.
bool register_url_scheme(const std::string& scheme, const std::string& app_identifier,
                         const std::string& app_name);

// Hands url to the system's URL handler program as one argument (never
// through a shell) and does not wait for it. nullopt once the program has
// started, else the system's text for why it did not.
std::optional<std::string> open_url(const std::string& url);

}  // namespace pelk::platform
