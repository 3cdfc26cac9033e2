#include "lib/previous_instance.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace pelk {
namespace {

// A real record is about a hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;

std::optional<std::string> read_small_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxRecordBytes) return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace

bool is_left_behind(const Runtime& record, std::uint32_t own_pid, std::uint64_t now) {
  if (record.pid == own_pid || record.main_beat_ms == 0) return false;
  const std::uint64_t age = now >= record.main_beat_ms ? now - record.main_beat_ms : 0;
  return age >= kStaleHeartbeatMs;
}

std::string previous_killed_text(std::uint32_t pid, bool closed) {
  return "предыдущая копия (pid " + std::to_string(pid) +
         ") не отвечала, закрыта: " + (closed ? "true" : "false");
}

std::optional<std::string> check_previous_instance(const std::filesystem::path& runtime_path,
                                                   const InstanceCheckEnv& env) {
  const auto text = read_small_file(runtime_path);
  if (!text) return std::nullopt;
  const auto record = parse_runtime(*text);
  if (!record || !is_left_behind(*record, env.own_pid, env.now_ms)) return std::nullopt;

  std::optional<std::string> killed;
  if (!record->exe.empty() && record->exe == env.own_exe) {
    killed = previous_killed_text(record->pid, env.end_copy(record->pid, record->exe));
  }
  std::error_code ignored;
  std::filesystem::remove(runtime_path, ignored);
  return killed;
}

}  // namespace pelk
