#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/platform.h"

extern char** environ;

namespace pelk::platform {
namespace {

std::string os_error(int code) {
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

// Resolved before forking: between fork and exec only async-signal-safe calls are allowed.
std::optional<std::string> find_on_path(const std::string& program, int& error) {
  error = ENOENT;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const auto colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) {
      struct stat info {};
      if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return candidate;
    } else if (errno == EACCES) {
      error = EACCES;
    }
    if (colon == std::string_view::npos) return std::nullopt;
    dirs.remove_prefix(colon + 1);
  }
}

}  // namespace

// xdg-open with the url as its only argument. The child forks the handler and
// ends at once, so the handler is never our child to wait for; a pipe closed
// by exec tells whether the program really started.
std::optional<std::string> open_url(const std::string& url) {
  int error = 0;
  const auto program = find_on_path("xdg-open", error);
  if (!program) return os_error(error);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return os_error(errno);
  char* const argv[] = {const_cast<char*>(program->c_str()), const_cast<char*>(url.c_str()),
                        nullptr};
  const pid_t child = fork();
  if (child < 0) {
    const int failed = errno;
    close(report[0]);
    close(report[1]);
    return os_error(failed);
  }
  if (child == 0) {
    close(report[0]);
    const pid_t handler = fork();
    if (handler == 0) {
      setsid();
      execve(argv[0], argv, environ);
      const int failed = errno;
      (void)!write(report[1], &failed, sizeof failed);
      _exit(127);
    }
    if (handler < 0) {
      const int failed = errno;
      (void)!write(report[1], &failed, sizeof failed);
    }
    _exit(0);
  }
  close(report[1]);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  int failed = 0;
  ssize_t n;
  while ((n = read(report[0], &failed, sizeof failed)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (n == static_cast<ssize_t>(sizeof failed)) return os_error(failed);
  return std::nullopt;
}

}  // namespace pelk::platform
