#include "lib/clock.h"

#include "platform/platform.h"

namespace pelk {

std::uint64_t unix_ms_from_1601_units(std::uint64_t units) {
  constexpr std::uint64_t kUnixEpoch = 116444736000000000ULL;
  if (units < kUnixEpoch) return 0;
  const std::uint64_t since_epoch = units - kUnixEpoch;
  return since_epoch / 10000000ULL * 1000ULL + since_epoch % 10000000ULL / 10000ULL;
}

std::uint64_t mono_ms() {
  // Offset by one so that 0 keeps meaning "never stamped".
  return platform::awake_ms() + 1;
}

std::uint64_t now_ms() {
  return unix_ms_from_1601_units(platform::precise_time_since_1601());
}

}  // namespace pelk
