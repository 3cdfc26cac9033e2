#pragma once
// The system's 32-bit millisecond tick counters wrap after about 49.7 days;
// a difference taken modulo 2^32 is right across the wrap.

#include <cstdint>

namespace pelk::platform {

constexpr std::uint32_t ticks_between(std::uint32_t earlier, std::uint32_t later) {
  return later - earlier;
}

}  // namespace pelk::platform
