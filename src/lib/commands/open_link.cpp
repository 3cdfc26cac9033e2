#include "lib/commands/command_bodies.h"
#include "lib/links/link_checks.h"
#include "lib/links/open_in_browser.h"

namespace pelk {

// The normalized link is opened, not the text as sent: that is what the
// checks looked at.
CommandResult open_link(framework::App&, const nlohmann::json& args,
                        const framework::CommandCall&) {
  const LinkCheck check = check_open_link(args["url"].get<std::string>());
  if (!check.link) return CommandError{check.error};
  if (auto error = open_in_browser(*check.link)) return CommandError{*error};
  return nullptr;
}

}  // namespace pelk
