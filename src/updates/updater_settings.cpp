#include "updates/updater_settings.h"

#include "updates/blanks.h"

namespace pelk {

UpdaterSettings updater_settings(const nlohmann::json& configured) {
  UpdaterSettings settings;
  if (configured.is_object()) {
    settings.pubkey = std::string(trim_blanks(configured.value("pubkey", "")));
    settings.require_signed_version = configured.value("requireSignedVersion", true);
  }
  return settings;
}

}  // namespace pelk
