// The desktop tests' build: they make their own key pair and certificate for
// the updater, and stall the main thread the way a hung message loop would.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "lib/variant/build_variant.h"
#include "updates/blanks.h"

namespace pelk {

bool handle_test_hook(framework::App&, framework::CommandCall& call) {
  if (call.name != "test_block_main_thread") return false;
  const auto* args = std::get_if<nlohmann::json>(&call.body);
  const nlohmann::json ms =
      args != nullptr && args->is_object() ? args->value("ms", nlohmann::json(0)) : nullptr;
  if (!ms.is_number_integer() || ms.get<std::int64_t>() < 0) {
    call.responder.reject("ms: ожидалось целое неотрицательное число");
    return true;
  }
  call.responder.resolve(nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms.get<std::int64_t>()));
  return true;
}

UpdaterSettings app_updater_settings(const framework::App& app) {
  UpdaterSettings settings =
      updater_settings(app.context().config.plugins.value("updater", nlohmann::json::object()));
  if (const char* key = std::getenv("PELK_TEST_UPDATER_PUBKEY"))
    settings.pubkey = std::string(trim_blanks(key));
  if (const char* file = std::getenv("PELK_TEST_CA_FILE")) settings.ca_file = file;
  return settings;
}

}  // namespace pelk
