#include "lib/commands/command_bodies.h"
#include "platform/platform.h"

namespace pelk {

// A Store copy is updated by the Store; the page then offers the Store page
// instead of its own update flow.
CommandResult update_channel(framework::App&, const nlohmann::json&,
                             const framework::CommandCall&) {
  return platform::is_store_package() ? "store" : "self";
}

}  // namespace pelk
