#pragma once
// The updater's work without the application: asking the endpoints for a
// release, downloading it with progress and checking its bytes.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "updates/https_get.h"
#include "updates/pending_update.h"
#include "updates/updater_settings.h"

namespace pelk {

// The largest release the updater downloads.
inline constexpr std::uint64_t kReleaseCap = 256ull << 20;

struct UpdaterError {
  std::string text;
};

// Asks the endpoints in order; the first one that answers decides. A newer
// release, nullopt for none, or the last endpoint's error.
std::variant<std::optional<FoundUpdate>, UpdaterError> check_for_release(
    const std::vector<std::string>& endpoints, const std::string& current_version,
    const UpdaterSettings& settings);

// The release's bytes, checked as check_release_bytes does.
std::variant<std::string, UpdaterError> download_release(const FoundUpdate& release,
                                                         const UpdaterSettings& settings,
                                                         const PieceProgress& on_piece);

// The bytes carry a signature by the key whose trusted comment names this
// release's version (when the settings ask for it) and this platform: an
// older signed file offered as a newer release, or one for another platform,
// is refused. nullopt when they pass.
std::optional<std::string> check_release_bytes(std::string_view bytes, const FoundUpdate& release,
                                               const UpdaterSettings& settings);

}  // namespace pelk
