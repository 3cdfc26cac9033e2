#include "blackbox/journal.h"

namespace pelk {

Journal open_journal(const std::filesystem::path& path) {
  return Journal{platform::AppendFile::open(path), path};
}

std::filesystem::path rotated_journal_path(const std::filesystem::path& path) {
  // Without a journal there is no older one either, and a bare "journal.1.log"
  // would name a file of whatever folder the process was started in.
  if (path.empty()) return {};
  return path.parent_path() / "journal.1.log";
}

std::string journal_line(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

namespace {

void rotate(Journal& journal) {
  const auto rotated = rotated_journal_path(journal.path);
  journal.file.reset();
  platform::replace_file(journal.path, rotated);
  journal.file = platform::AppendFile::open(journal.path);
}

}  // namespace

void append_journal_line(Journal& journal, const nlohmann::json& value) {
  if (!journal.file) return;
  journal.file->write_all(journal_line(value));
  const auto size = journal.file->size();
  if (!size) return;
  if (*size > kJournalRotateBytes) rotate(journal);
}

}  // namespace pelk
