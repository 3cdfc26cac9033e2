#pragma once
// Pure parts of the diagnostics commands.

#include <optional>
#include <string>

namespace pelk {

inline constexpr char kDefaultArchiveName[] = "voice-diag.zip";
inline constexpr std::size_t kHeartbeatEventLimit = 300;

// Only A-Z, a-z, 0-9, ".", "-" and "_", in their order.
std::string sanitize_file_name(const std::string& text);

// The archive's file name from the page's "x-file-name" header.
std::string archive_file_name(const std::optional<std::string>& header);

}  // namespace pelk
