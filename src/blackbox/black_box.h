#pragma once
// The shell's process-wide record: the journal and the liveness stamps that the
// main thread, the watchdog and the command handler share. Locks guard the
// journal, the startup intent and the hang observer; the rest are atomics.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "blackbox/journal.h"

namespace pelk {

using HangObserver = std::function<void(bool hung)>;

struct BlackBox {
  BlackBox(std::optional<std::filesystem::path> runtime_path, Journal journal,
           std::uint64_t created_ms);

  const std::optional<std::filesystem::path> runtime_path;

  std::mutex journal_lock;
  Journal journal;

  // Wall-clock stamps for the heartbeat file; monotonic twins for measuring silences.
  std::atomic<std::uint64_t> ui_beat_ms{0};
  std::atomic<std::uint64_t> main_beat_ms;
  std::atomic<std::uint64_t> ui_beat_mono_ms{0};
  std::atomic<std::uint64_t> main_beat_mono_ms;

  // Serialises writing and deleting runtime.json; once the exit is marked the
  // file is never written again, so a clean end never looks like a hang.
  std::mutex runtime_lock;
  bool exit_marked = false;

  // Set by the first mark that comes before an exit request.
  std::atomic<bool> exit_request_marked{false};

  std::mutex intent_lock;
  std::optional<std::string> intent;

  std::mutex hang_observer_lock;
  std::optional<HangObserver> hang_observer;

  std::atomic<bool> visible{true};
  std::atomic<bool> hung{false};
  std::atomic<bool> recreating{false};
};

// Appends a shell record {"data","kind","src":"shell","t"}; never reports a failure.
void record(BlackBox& bb, std::string_view kind, nlohmann::json data = nlohmann::json::object());

// The orderly-end mark: "shell.exit", the journal flushed to disk, runtime.json deleted.
void mark_shell_exit(BlackBox& bb);

// Takes the mark back when the end it announced did not come (an installer that
// did not start): the heartbeat file is written again from the next beat on.
void clear_shell_exit_mark(BlackBox& bb);

// The mark that comes before an exit request (exit_app, the delayed exit,
// the tray's quit item). Only the first of them marks: a second close, a
// second exit_app or a delayed exit that wakes meanwhile only ask again. The
// end of the event loop then marks the exit once more.
void mark_shell_exit_before_request(BlackBox& bb);

void stamp_main_beat(BlackBox& bb);
void stamp_ui_beat(BlackBox& bb, bool visible);

// Whether the page's heartbeat is fresh: under 20 s for a visible page, 180 s for a hidden one.
bool ui_alive(const BlackBox& bb, std::uint64_t now_mono);
bool ui_alive(const BlackBox& bb);

// Changes the hung flag; on a change, tells the hang observer.
void set_hung(BlackBox& bb, bool hung);

// Flushes the journal to disk, as every end of the process does.
void flush_journal(BlackBox& bb);

}  // namespace pelk
