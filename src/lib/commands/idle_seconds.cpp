#include "lib/commands/command_bodies.h"
#include "platform/platform.h"

namespace pelk {

// null when the system cannot tell (no X server to ask, for one).
CommandResult idle_seconds(framework::App&, const nlohmann::json&, const framework::CommandCall&) {
  const auto idle = platform::idle_milliseconds();
  if (!idle) return nullptr;
  return *idle / 1000;
}

}  // namespace pelk
