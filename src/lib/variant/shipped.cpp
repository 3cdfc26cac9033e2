#include "lib/variant/build_variant.h"

namespace pelk {

bool handle_test_hook(framework::App&, framework::CommandCall&) {
  return false;
}

UpdaterSettings app_updater_settings(const framework::App& app) {
  return updater_settings(app.context().config.plugins.value("updater", nlohmann::json::object()));
}

}  // namespace pelk
