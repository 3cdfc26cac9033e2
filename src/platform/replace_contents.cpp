#include <system_error>

#include "platform/platform.h"

namespace pelk::platform {

bool replace_file_contents(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ignored;
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::filesystem::remove(temporary, ignored);
  std::string error;
  if (!write_new_file(temporary, bytes, error)) return false;
  if (replace_file(temporary, path)) return true;
  std::filesystem::remove(temporary, ignored);
  return false;
}

}  // namespace pelk::platform
