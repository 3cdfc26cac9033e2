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

  std::atomic<std::uint64_t> ui_beat_ms{0};
  std::atomic<std::uint64_t> main_beat_ms;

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

}  // namespace pelk
