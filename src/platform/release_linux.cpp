#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/platform.h"
#include "platform/start_detached_linux.h"

namespace pelk::platform {

// Resolved once, at the first install: once the file is replaced, the link
// reads "… (deleted)", and a retry must still write over the same path.
std::optional<std::filesystem::path> release_destination(std::string& error) {
  static const auto [exe, failure] = [] {
    std::error_code code;
    auto path = std::filesystem::read_symlink("/proc/self/exe", code);
    return std::pair{path, code ? code.message() : std::string()};
  }();
  if (!failure.empty()) {
    error = failure;
    return std::nullopt;
  }
  return exe;
}

bool replace_file_durably(const std::filesystem::path& path, const std::string& bytes,
                          std::string& error) {
  static std::atomic<unsigned> counter{0};
  // Beside the target, so the rename stays on one file system and is atomic.
  const auto temp =
      path.parent_path() / ("." + path.filename().string() + ".update-" + std::to_string(getpid()) +
                            "-" + std::to_string(counter++));
  if (!write_new_file(temp, bytes, error)) return false;
  auto fail = [&](int code) {
    error = os_error_text(code);
    ::unlink(temp.c_str());
    return false;
  };
  const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  if (::fsync(fd) != 0 || ::fchmod(fd, 0755) != 0) {
    const int code = errno;
    ::close(fd);
    return fail(code);
  }
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  // The new name itself reaches the disk with its folder.
  const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::optional<std::string> start_release(const std::filesystem::path& path) {
  return start_detached(path.string(), {});
}

}  // namespace pelk::platform
