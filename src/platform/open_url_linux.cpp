#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/start_detached_linux.h"

namespace pelk::platform {
namespace {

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

// xdg-open with the url as its only argument. It forks the handler and ends
// at once, so the handler is never our child to wait for.
std::optional<std::string> open_url(const std::string& url) {
  int error = 0;
  const auto program = find_on_path("xdg-open", error);
  if (!program) return os_error_text(error);
  return start_detached(*program, {url});
}

}  // namespace pelk::platform
