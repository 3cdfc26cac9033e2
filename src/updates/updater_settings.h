#pragma once
// What the updater works with: the key that verifies releases, whether a
// signature must name its version, and the certificates it trusts.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pelk {

struct UpdaterSettings {
  std::string pubkey;
  bool require_signed_version = true;
  // Certificates to trust instead of the system's; only the desktop tests' build sets them.
  std::optional<std::string> ca_file;
};

// From the configuration's updater section, and nothing else.
UpdaterSettings updater_settings(const nlohmann::json& configured);

}  // namespace pelk
