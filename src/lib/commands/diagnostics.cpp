#include "lib/commands/diagnostics.h"

namespace pelk {

std::string sanitize_file_name(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-' || c == '_';
    if (keep) out.push_back(c);
  }
  return out;
}

std::string archive_file_name(const std::optional<std::string>& header) {
  std::string name;
  if (header) {
    bool visible_ascii = true;
    for (unsigned char c : *header) {
      if (!((c >= 32 && c <= 126) || c == '\t')) visible_ascii = false;
    }
    if (visible_ascii) name = *header;
  }
  name = sanitize_file_name(name);
  name.erase(0, name.find_first_not_of('.') == std::string::npos ? name.size()
                                                                 : name.find_first_not_of('.'));
  const std::string zip = ".zip";
  if (name.size() >= 4 && name.compare(name.size() - zip.size(), zip.size(), zip) == 0) return name;
  return kDefaultArchiveName;
}

}  // namespace pelk
