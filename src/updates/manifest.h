#pragma once
// Reads the update endpoint's answer: a release for this platform when it is
// newer than the running version.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "updates/pending_update.h"

namespace pelk {

// The largest answer the check reads.
inline constexpr std::size_t kManifestCap = 1 << 20;

struct ManifestError {
  std::string text;
};

// A newer release, nullopt for one at or below the running version, or the error.
using ManifestResult = std::variant<std::optional<FoundUpdate>, ManifestError>;

ManifestResult read_manifest(std::string_view body, std::string_view current_version,
                             std::string_view platform);

}  // namespace pelk
