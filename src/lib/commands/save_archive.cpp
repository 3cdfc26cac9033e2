#include "lib/commands/save_archive.h"

#include <system_error>

#include "platform/platform.h"

namespace pelk {
namespace {

// Browsers give up numbering somewhere; past this the save fails.
constexpr int kLastNumber = 999;

SavedArchive failed(const std::filesystem::path& path, const std::string& error) {
  return {path, "не удалось сохранить " + path.string() + ": " + error};
}

}  // namespace

std::string numbered_file_name(const std::string& name, int number) {
  if (number == 0) return name;
  const std::string extension = ".zip";
  return name.substr(0, name.size() - extension.size()) + " (" + std::to_string(number) + ")" +
         extension;
}

SavedArchive save_archive(const std::filesystem::path& folder, const std::string& name,
                          const std::string& bytes) {
  // Hidden and named for this process, so a half-written archive never
  // carries a name the user would open.
  const auto temporary =
      folder / ("." + name + "." + std::to_string(platform::current_pid()) + ".part");
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);  // left by a crash of a copy with the same id
  std::string error;
  if (!platform::write_new_file(temporary, bytes, error)) {
    std::filesystem::remove(temporary, ignored);
    return failed(folder / name, error);
  }
  for (int number = 0; number <= kLastNumber; ++number) {
    const auto target = folder / numbered_file_name(name, number);
    switch (platform::rename_if_free(temporary, target, error)) {
      case platform::RenameOutcome::Renamed:
        return {target, std::nullopt};
      case platform::RenameOutcome::NameTaken:
        continue;
      case platform::RenameOutcome::Failed:
        std::filesystem::remove(temporary, ignored);
        return failed(target, error);
    }
  }
  std::filesystem::remove(temporary, ignored);
  return failed(folder / name, std::make_error_code(std::errc::file_exists).message());
}

}  // namespace pelk
