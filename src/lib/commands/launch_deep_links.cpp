#include "lib/commands/command_bodies.h"
#include "lib/deep_links.h"

namespace pelk {

CommandResult launch_deep_links(framework::App& app, const nlohmann::json&,
                                const framework::CommandCall&) {
  return held_deep_links(app);
}

}  // namespace pelk
