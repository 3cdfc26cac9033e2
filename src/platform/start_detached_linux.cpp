#include "platform/start_detached_linux.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace pelk::platform {

std::string os_error_text(int code) {
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

std::optional<std::string> start_detached(const std::string& program,
                                          const std::vector<std::string>& args) {
  // Built before forking: between fork and exec only async-signal-safe calls are allowed.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return os_error_text(errno);
  const pid_t child = fork();
  if (child < 0) {
    const int failed = errno;
    close(report[0]);
    close(report[1]);
    return os_error_text(failed);
  }
  if (child == 0) {
    close(report[0]);
    const pid_t started = fork();
    if (started == 0) {
      setsid();
      execve(argv[0], argv.data(), environ);
      const int failed = errno;
      (void)!write(report[1], &failed, sizeof failed);
      _exit(127);
    }
    if (started < 0) {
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
  if (n == static_cast<ssize_t>(sizeof failed)) return os_error_text(failed);
  return std::nullopt;
}

}  // namespace pelk::platform
