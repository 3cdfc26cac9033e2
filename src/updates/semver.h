#pragma once
// Semantic versions (major.minor.patch, optional pre-release and build) and
// their precedence order; build metadata takes no part in the order.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelk {

struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;
};

// Strict: no leading zeros in numbers, no empty identifiers, no surrounding blanks.
std::optional<SemVer> parse_semver(std::string_view text);

std::strong_ordering operator<=>(const SemVer& a, const SemVer& b);
inline bool operator==(const SemVer& a, const SemVer& b) {
  return (a <=> b) == 0;
}

}  // namespace pelk
