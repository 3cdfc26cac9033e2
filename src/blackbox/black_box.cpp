#include "blackbox/black_box.h"

#include <system_error>

#include "lib/clock.h"

namespace pelk {

BlackBox::BlackBox(std::optional<std::filesystem::path> runtime_path_in, Journal journal_in,
                   std::uint64_t created_ms)
    : runtime_path(std::move(runtime_path_in)),
      journal(std::move(journal_in)),
      main_beat_ms(created_ms),
      main_beat_mono_ms(mono_ms()) {}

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

void flush_journal(BlackBox& bb) {
  std::lock_guard lock(bb.journal_lock);
  if (bb.journal.file) bb.journal.file->flush_to_disk();
}

void mark_shell_exit(BlackBox& bb) {
  record(bb, "shell.exit");
  flush_journal(bb);
  std::lock_guard lock(bb.runtime_lock);
  bb.exit_marked = true;
  if (bb.runtime_path) {
    std::error_code ignored;
    std::filesystem::remove(*bb.runtime_path, ignored);
  }
}

void clear_shell_exit_mark(BlackBox& bb) {
  std::lock_guard lock(bb.runtime_lock);
  bb.exit_marked = false;
}

void mark_shell_exit_before_request(BlackBox& bb) {
  if (!bb.exit_request_marked.exchange(true)) mark_shell_exit(bb);
}

void stamp_main_beat(BlackBox& bb) {
  bb.main_beat_ms.store(now_ms());
  bb.main_beat_mono_ms.store(mono_ms());
}

void stamp_ui_beat(BlackBox& bb, bool visible) {
  bb.ui_beat_ms.store(now_ms());
  bb.ui_beat_mono_ms.store(mono_ms());
  bb.visible.store(visible);
}

bool ui_alive(const BlackBox& bb, std::uint64_t now_mono) {
  const std::uint64_t beat = bb.ui_beat_mono_ms.load();
  if (beat == 0) return false;
  const std::uint64_t age = now_mono > beat ? now_mono - beat : 0;
  return age < (bb.visible.load() ? 20000u : 180000u);
}

bool ui_alive(const BlackBox& bb) {
  return ui_alive(bb, mono_ms());
}

void set_hung(BlackBox& bb, bool hung) {
  if (bb.hung.exchange(hung) == hung) return;
  std::lock_guard lock(bb.hang_observer_lock);
  if (bb.hang_observer) (*bb.hang_observer)(hung);
}

}  // namespace pelk
