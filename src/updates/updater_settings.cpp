#include "updates/updater_settings.h"

#include <cstdlib>

#include "updates/blanks.h"

namespace pelk {
UpdaterSettings updater_settings(const nlohmann::json& configured, const EnvLookup& env) {
  UpdaterSettings settings;
  if (configured.is_object()) {
    settings.pubkey = configured.value("pubkey", "");
    settings.require_signed_version = configured.value("requireSignedVersion", true);
  }
  if (env("PELK_TEST_HOOKS") == "1") {
    if (auto key = env("PELK_TEST_UPDATER_PUBKEY")) settings.pubkey = *key;
    settings.ca_file = env("PELK_TEST_CA_FILE");
  }
  settings.pubkey = std::string(trim_blanks(settings.pubkey));
  return settings;
}

std::optional<std::string> process_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace pelk
