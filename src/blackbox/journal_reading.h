#pragma once
// Reading the journal back for problem reports: whole lines from the end of
// each file, within one budget.

#include <cstdint>
#include <filesystem>
#include <string>

#include "blackbox/black_box.h"

namespace pelk {

inline constexpr std::uint64_t kJournalReadBudget = 262144;

// The last part of a file, at most about limit bytes, starting at a line
// start; invalid UTF-8 replaced; "" when the file cannot be opened.
std::string read_file_tail(const std::filesystem::path& path, std::uint64_t limit);

// The tail of journal.1.log (when the budget allows) followed by the tail of journal.log.
std::string read_journal_tail(BlackBox& bb);

}  // namespace pelk
