#include "platform/platform.h"
#include "platform/start_detached_linux.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <pthread.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

namespace pelk::platform {
namespace {

std::optional<std::filesystem::path> env_path(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

std::optional<std::filesystem::path> home_subdir(const char* sub) {
  auto home = env_path("HOME");
  if (!home) return std::nullopt;
  return *home / sub;
}

// The file name behind /proc/<pid>/exe; a replaced binary reads "<path> (deleted)".
std::string exe_name_of(const std::string& proc_exe) {
  char buffer[PATH_MAX];
  ssize_t n = readlink(proc_exe.c_str(), buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  std::string target(buffer, static_cast<std::size_t>(n));
  const std::string deleted = " (deleted)";
  if (target.size() > deleted.size() &&
      target.compare(target.size() - deleted.size(), deleted.size(), deleted) == 0) {
    target.resize(target.size() - deleted.size());
  }
  return std::filesystem::path(target).filename().string();
}

int pidfd_open_compat(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  errno = ENOSYS;
  return -1;
#endif
}

bool pidfd_kill(int pidfd) {
#ifdef SYS_pidfd_send_signal
  return syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0) == 0;
#else
  (void)pidfd;
  return false;
#endif
}

// errno tells why when it answers false (0 bytes written reads as ENOSPC).
bool write_fd_all(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool process_gone(pid_t pid) {
  return kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

// Tests and the target platform's habit: LOCALAPPDATA wins when it is set.
std::optional<std::filesystem::path> local_app_data_dir() {
  if (auto local = env_path("LOCALAPPDATA")) return local;
  if (auto xdg = env_path("XDG_DATA_HOME")) return xdg;
  return home_subdir(".local/share");
}

std::optional<std::filesystem::path> roaming_app_data_dir() {
  if (auto xdg = env_path("XDG_CONFIG_HOME")) return xdg;
  return home_subdir(".config");
}

namespace {

// The folder a user-dirs.dirs entry names ("$HOME/Downloads"), else $HOME/fallback.
std::optional<std::filesystem::path> user_dir(const std::string& key, const char* fallback,
                                              std::string& error) {
  auto home = env_path("HOME");
  if (!home) {
    error = "не задана домашняя папка (HOME)";
    return std::nullopt;
  }
  auto config = env_path("XDG_CONFIG_HOME").value_or(*home / ".config");
  std::ifstream dirs(config / "user-dirs.dirs");
  for (std::string line; std::getline(dirs, line);) {
    const std::string prefix = key + "=\"";
    if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') {
      continue;
    }
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (value.rfind("$HOME", 0) == 0)
      return *home / std::filesystem::path(value.substr(5)).relative_path();
    if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
  }
  return *home / fallback;
}

}  // namespace

std::optional<std::filesystem::path> downloads_dir(std::string& error) {
  return user_dir("XDG_DOWNLOAD_DIR", "Downloads", error);
}

std::optional<std::filesystem::path> documents_dir(std::string& error) {
  return user_dir("XDG_DOCUMENTS_DIR", "Documents", error);
}

std::uint32_t current_pid() {
  return static_cast<std::uint32_t>(getpid());
}

std::string current_exe_name() {
  return exe_name_of("/proc/self/exe");
}

std::uint64_t precise_time_since_1601() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  constexpr std::uint64_t kEpochIn100ns = 116444736000000000ULL;
  if (ts.tv_sec < 0) return 0;
  return kEpochIn100ns + static_cast<std::uint64_t>(ts.tv_sec) * 10000000ULL +
         static_cast<std::uint64_t>(ts.tv_nsec) / 100ULL;
}

// CLOCK_MONOTONIC stops while the system is suspended; CLOCK_BOOTTIME would not.
std::uint64_t awake_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000ULL +
         static_cast<std::uint64_t>(ts.tv_nsec) / 1000000ULL;
}

bool end_earlier_copy(std::uint32_t pid, const std::string& exe_name) {
  if (pid <= 1 || pid > static_cast<std::uint32_t>(INT_MAX) || exe_name.empty()) return false;
  const auto target = static_cast<pid_t>(pid);
  const std::string proc_exe = "/proc/" + std::to_string(pid) + "/exe";

  // Holding a pidfd before checking the executable means the id cannot be
  // reused by another program between the check and the signal.
  int pidfd = pidfd_open_compat(target);
  if (exe_name_of(proc_exe) != exe_name) {
    if (pidfd >= 0) ::close(pidfd);
    return false;
  }
  if (pidfd < 0) {
    if (kill(target, SIGKILL) != 0) return false;
    for (int i = 0; i < 500 && !process_gone(target); ++i) usleep(10000);
    return process_gone(target);
  }
  bool ended = false;
  if (pidfd_kill(pidfd)) {
    pollfd waiter{pidfd, POLLIN, 0};
    ended = poll(&waiter, 1, 5000) == 1;
  }
  ::close(pidfd);
  return ended;
}

std::optional<AppendFile> AppendFile::open(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::nullopt;
  return AppendFile(fd);
}

AppendFile::AppendFile(AppendFile&& other) noexcept : handle_(other.handle_) {
  other.handle_ = -1;
}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

AppendFile::~AppendFile() {
  close();
}

void AppendFile::close() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

bool AppendFile::write_all(const std::string& bytes) {
  return write_fd_all(static_cast<int>(handle_), bytes);
}

std::optional<std::uint64_t> AppendFile::size() const {
  struct stat info {};
  if (fstat(static_cast<int>(handle_), &info) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool AppendFile::flush_to_disk() {
  return fsync(static_cast<int>(handle_)) == 0;
}

bool replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool write_new_file(const std::filesystem::path& path, const std::string& bytes,
                    std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = os_error_text(errno);
    return false;
  }
  if (!write_fd_all(fd, bytes)) {
    error = os_error_text(errno);
    ::close(fd);
    return false;
  }
  // Some file systems report a failed write only when the file is closed.
  if (::close(fd) != 0) {
    error = os_error_text(errno);
    return false;
  }
  return true;
}

RenameOutcome rename_if_free(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::string& error) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return RenameOutcome::Renamed;
  }
  int failed = errno;
  // Some file systems cannot rename without replacing; a hard link can.
  if (failed == EINVAL || failed == ENOSYS) {
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return RenameOutcome::Renamed;
    }
    failed = errno;
  }
  if (failed == EEXIST) return RenameOutcome::NameTaken;
  error = os_error_text(failed);
  return RenameOutcome::Failed;
}

void name_current_thread(const std::string& name) {
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

bool run_on_thread_and_wait(const std::string& name, std::size_t stack_bytes,
                            const std::function<void()>& task, std::string& error) {
  struct Start {
    const std::function<void()>* task;
    std::string name;
  } start{&task, name.substr(0, 15)};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int rc = pthread_attr_setstacksize(&attr, stack_bytes);
  pthread_t thread{};
  if (rc == 0) {
    rc = pthread_create(
        &thread, &attr,
        [](void* raw) -> void* {
          auto* s = static_cast<Start*>(raw);
          name_current_thread(s->name);
          (*s->task)();
          return nullptr;
        },
        &start);
  }
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    error = std::strerror(rc);
    return false;
  }
  pthread_join(thread, nullptr);
  return true;
}

// In a call the engine allocates and frees large blocks on the main thread over and over.
// glibc raises its mmap threshold to the largest mapped block freed (the window's whole frame,
// 2.5 MiB), so from then on such blocks come from the main heap, whose freed pages stay with
// the process: 15-55 MiB more heap in a call. A fixed threshold keeps large blocks in mappings
// of their own, unmapped when freed. It sits above the 144 KiB blocks the window's first show
// takes and frees by the hundred: as mappings of their own, zero-filled and unmapped each time,
// they doubled the show's time on the UI thread. The page's renderer keeps large blocks the
// same way, and the engine's helper processes are programs of their own: they take the
// threshold from the environment they inherit, unless the user set one.
void return_large_blocks_promptly() {
  constexpr int kMmapThresholdBytes = 256 * 1024;
  mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
  setenv("MALLOC_MMAP_THRESHOLD_", std::to_string(kMmapThresholdBytes).c_str(), 0);
}

// X window managers have no keyboard menu mode that Alt alone would enter.
bool swallow_alt_menu(std::intptr_t) {
  return true;
}

// Store packages exist only on the target system.
bool is_store_package() {
  return false;
}

}  // namespace pelk::platform
