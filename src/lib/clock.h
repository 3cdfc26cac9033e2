#pragma once
#include <cstdint>

namespace pelk {

// Unix milliseconds from a time in 100-ns units since 1601-01-01; 0 before 1970.
std::uint64_t unix_ms_from_1601_units(std::uint64_t units);

// The wall clock as Unix milliseconds, used for every stamp of the shell.
std::uint64_t now_ms();

// A clock that neither jumps with clock changes nor runs while the system
// sleeps: silences are measured on it, so neither looks like a hang.
std::uint64_t mono_ms();

}  // namespace pelk
