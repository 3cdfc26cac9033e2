#pragma once
// What the updater works with: the key that verifies releases, whether a
// signature must name its version, and the certificates it trusts.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pelk {

struct UpdaterSettings {
  std::string pubkey;
  bool require_signed_version = true;
  // Certificates to trust instead of the system's; only the desktop tests set them.
  std::optional<std::string> ca_file;
};

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// From the configuration's updater section. Only with PELK_TEST_HOOKS=1 do
// PELK_TEST_UPDATER_PUBKEY and PELK_TEST_CA_FILE take part: the tests make
// their own key pair and certificate.
UpdaterSettings updater_settings(const nlohmann::json& configured, const EnvLookup& env);

// The process environment.
std::optional<std::string> process_env(const char* name);

}  // namespace pelk
