#pragma once
// The shell's event journal: one compact JSON object per line in journal.log,
// with one older generation in journal.1.log.

#include <cstdint>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/platform.h"

namespace pelk {

inline constexpr std::uint64_t kJournalRotateBytes = 2097152;

struct Journal {
  std::optional<platform::AppendFile> file;
  std::filesystem::path path;
};

// Opens (creating) the journal for appending; the file is absent when that fails.
Journal open_journal(const std::filesystem::path& path);

// journal.1.log beside path; empty for an empty path (no data folder).
std::filesystem::path rotated_journal_path(const std::filesystem::path& path);

// Called with the journal lock held. Never fails towards the caller.
void append_journal_line(Journal& journal, const nlohmann::json& value);

// Compact JSON with keys in byte order; invalid UTF-8 is replaced, never thrown.
std::string journal_line(const nlohmann::json& value);

}  // namespace pelk
