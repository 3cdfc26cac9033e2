#pragma once
// The heartbeat record in runtime.json, rewritten by the watchdog and read at
// the next start to find a copy that left it behind and still hangs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelk {

struct Runtime {
  std::uint32_t pid = 0;
  std::string exe;
  std::uint64_t main_beat_ms = 0;
  std::uint64_t ui_beat_ms = 0;
};

// Strict: all four keys required, none twice, right types, unknown keys
// skipped, nothing but white space after the object, valid UTF-8.
std::optional<Runtime> parse_runtime(std::string_view text);

}  // namespace pelk
