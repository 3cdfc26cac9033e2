#pragma once
// The platform this build installs releases for, as the update endpoint and
// the release signatures name it.

#include <string_view>

namespace pelk {

#ifdef _WIN32
inline constexpr std::string_view kUpdateTarget = "windows";
#else
inline constexpr std::string_view kUpdateTarget = "linux";
#endif
inline constexpr std::string_view kUpdateArch = "x86_64";
// The key of the manifest's "platforms" object and of "target:" in signatures.
inline constexpr std::string_view kUpdatePlatform =
#ifdef _WIN32
    "windows-x86_64";
#else
    "linux-x86_64";
#endif

}  // namespace pelk
