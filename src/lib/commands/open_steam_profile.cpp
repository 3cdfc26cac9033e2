#include "lib/commands/command_bodies.h"
#include "lib/links/link_checks.h"
#include "lib/links/open_in_browser.h"

namespace pelk {

CommandResult open_steam_profile(framework::App&, const nlohmann::json& args,
                                 const framework::CommandCall&) {
  const auto steam_id = args["steamId"].get<std::string>();
  if (!is_steam_id(steam_id)) return CommandError{"неверный SteamID"};
  if (auto error = open_in_browser(PELK_STEAM_PROFILE_BASE + steam_id)) return CommandError{*error};
  return nullptr;
}

}  // namespace pelk
