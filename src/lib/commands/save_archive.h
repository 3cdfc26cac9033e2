#pragma once
// Saving an archive the page built into a folder of the user's, never over
// an earlier one.

#include <filesystem>
#include <optional>
#include <string>

namespace pelk {

// The name a browser gives the n-th copy: "voice-diag.zip", 1 → "voice-diag (1).zip".
// name ends with ".zip"; 0 gives name itself.
std::string numbered_file_name(const std::string& name, int number);

struct SavedArchive {
  std::filesystem::path path;        // the file written, or the one that failed
  std::optional<std::string> error;  // "не удалось сохранить {path}: {error}"
};

// Writes bytes to a temporary file in folder and renames it to name, or to
// the first free "name (n).zip" when name is taken.
SavedArchive save_archive(const std::filesystem::path& folder, const std::string& name,
                          const std::string& bytes);

}  // namespace pelk
