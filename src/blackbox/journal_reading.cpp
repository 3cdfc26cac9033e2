#include "blackbox/journal_reading.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace pelk {
namespace {

// Lets the JSON writer's replacement rule turn invalid sequences into U+FFFD.
std::string valid_utf8(const std::string& bytes) {
  const std::string quoted =
      nlohmann::json(bytes).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return nlohmann::json::parse(quoted).get<std::string>();
}

}  // namespace

std::string read_file_tail(const std::filesystem::path& path, std::uint64_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  in.seekg(0, std::ios::end);
  const auto end = in.tellg();
  const std::uint64_t size = end < 0 ? 0 : static_cast<std::uint64_t>(end);
  const bool cut = size > limit;
  in.seekg(cut ? static_cast<std::streamoff>(size - limit) : 0, std::ios::beg);
  std::string bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  std::string text = valid_utf8(bytes);
  if (cut) {
    const auto newline = text.find('\n');
    if (newline != std::string::npos) text.erase(0, newline + 1);
  }
  return text;
}

std::string read_journal_tail(BlackBox& bb) {
  std::lock_guard lock(bb.journal_lock);
  if (bb.journal.path.empty()) return "";
  std::string tail = read_file_tail(bb.journal.path, kJournalReadBudget);
  const std::uint64_t budget =
      tail.size() < kJournalReadBudget ? kJournalReadBudget - tail.size() : 0;
  if (budget <= 1024) return tail;
  return read_file_tail(rotated_journal_path(bb.journal.path), budget) + tail;
}

}  // namespace pelk
