#include "lib/commands/test_hooks.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace pelk {
namespace {

bool enabled() {
  static const bool on = [] {
    const char* value = std::getenv("PELK_TEST_HOOKS");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return on;
}

}  // namespace

bool handle_test_hook(framework::App&, framework::CommandCall& call) {
  if (!enabled() || call.name != "test_block_main_thread") return false;
  const auto* args = std::get_if<nlohmann::json>(&call.body);
  const auto ms = args != nullptr && args->is_object() ? args->value("ms", 0) : 0;
  call.responder.resolve(nullptr);
  // Stalls the main thread the way a hung message loop would.
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return true;
}

}  // namespace pelk
