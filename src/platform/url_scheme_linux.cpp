// The link scheme on freedesktop systems: a hidden desktop entry in the
// user's applications folder, made the scheme's default handler.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/desktop_entry.h"
#include "platform/platform.h"

extern char** environ;

namespace pelk::platform {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> user_data_home() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && fs::path(xdg).is_absolute()) return fs::path(xdg);
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::nullopt;
  return fs::path(home) / ".local" / "share";
}

// The identifier names a file: letters, digits, dots and dashes only.
bool safe_file_stem(const std::string& stem) {
  if (stem.empty() || stem.front() == '.') return false;
  for (char c : stem) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Runs a helper program found on PATH with an argument list (never a shell)
// and waits for it; a missing program is passed over.
void run_helper(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const auto& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return;
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool register_url_scheme(const std::string& scheme, const std::string& app_identifier,
                         const std::string& app_name) {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  const auto data_home = user_data_home();
  if (error || !data_home || !safe_file_stem(app_identifier)) return false;
  const auto entry = url_scheme_desktop_entry(app_name, exe.string(), scheme);
  if (!entry) return false;

  const fs::path folder = *data_home / "applications";
  fs::create_directories(folder, error);
  const std::string file_name = app_identifier + ".desktop";
  if (!replace_file_contents(folder / file_name, *entry)) return false;
  run_helper({"xdg-mime", "default", file_name, "x-scheme-handler/" + scheme});
  run_helper({"update-desktop-database", folder.string()});
  return true;
}

}  // namespace pelk::platform
