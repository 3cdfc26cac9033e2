#pragma once
// Before the journal opens: a copy of the program that left a stale heartbeat
// behind and still hangs is ended, and its heartbeat file removed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "blackbox/runtime_record.h"

namespace pelk {

inline constexpr std::uint64_t kStaleHeartbeatMs = 15000;

struct InstanceCheckEnv {
  std::uint32_t own_pid;
  std::string own_exe;
  std::uint64_t now_ms;
  std::function<bool(std::uint32_t pid, const std::string& exe)> end_copy;
};

// A record left behind by another copy whose main thread stopped beating.
bool is_left_behind(const Runtime& record, std::uint32_t own_pid, std::uint64_t now);

// Returns the journal text when a copy was asked to end; deletes a stale file.
std::optional<std::string> check_previous_instance(const std::filesystem::path& runtime_path,
                                                   const InstanceCheckEnv& env);

std::string previous_killed_text(std::uint32_t pid, bool closed);

}  // namespace pelk
