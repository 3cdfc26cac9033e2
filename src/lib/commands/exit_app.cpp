#include "blackbox/black_box.h"
#include "lib/commands/command_bodies.h"

namespace pelk {

// The page has run its close guard and removed its running marker.
CommandResult exit_app(framework::App& app, const nlohmann::json&, const framework::CommandCall&) {
  mark_shell_exit_before_request(app.state<BlackBox>());
  app.request_exit(0);
  return nullptr;
}

}  // namespace pelk
