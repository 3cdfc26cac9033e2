#include "lib/commands/command_bodies.h"
#include "lib/links/link_checks.h"
#include "lib/links/open_in_browser.h"

namespace pelk {

CommandResult open_steam_login(framework::App&, const nlohmann::json& args,
                               const framework::CommandCall&) {
  const auto url = args["url"].get<std::string>();
  if (!is_steam_login_link(url)) return CommandError{"разрешена только страница входа Steam"};
  if (auto error = open_in_browser(url)) return CommandError{*error};
  return nullptr;
}

}  // namespace pelk
