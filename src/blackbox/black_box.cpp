#include "blackbox/black_box.h"

#include <system_error>

#include "lib/clock.h"

namespace pelk {

BlackBox::BlackBox(std::optional<std::filesystem::path> runtime_path_in, Journal journal_in,
                   std::uint64_t created_ms)
    : runtime_path(std::move(runtime_path_in)),
      journal(std::move(journal_in)),
      main_beat_ms(created_ms) {}

void record(BlackBox& bb, std::string_view kind, nlohmann::json data) {
  try {
    nlohmann::json line = nlohmann::json::object();
    line["data"] = data.is_null() ? nlohmann::json::object() : std::move(data);
    line["kind"] = std::string(kind);
    line["src"] = "shell";
    line["t"] = now_ms();
    std::lock_guard lock(bb.journal_lock);
    append_journal_line(bb.journal, line);
  } catch (...) {
    // The journal never fails the client.
  }
}

void mark_shell_exit(BlackBox& bb) {
  record(bb, "shell.exit");
  {
    std::lock_guard lock(bb.journal_lock);
    if (bb.journal.file) bb.journal.file->flush_to_disk();
  }
  if (bb.runtime_path) {
    std::error_code ignored;
    std::filesystem::remove(*bb.runtime_path, ignored);
  }
}

}  // namespace pelk
