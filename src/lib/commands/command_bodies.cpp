#include "lib/commands/command_bodies.h"

#include <map>

namespace pelk {

CommandBody command_body(std::string_view name) {
  static const std::map<std::string_view, CommandBody> bodies = {
      {"exit_app", exit_app},
      {"set_overlay", set_overlay},
      {"notify", notify},
      {"open_link", open_link},
      {"set_hotkey", set_hotkey},
      {"idle_seconds", idle_seconds},
      {"update_channel", update_channel},
      {"open_store_page", open_store_page},
      {"open_steam_login", open_steam_login},
      {"launch_deep_links", launch_deep_links},
      {"open_steam_profile", open_steam_profile},
      {"ui_heartbeat", ui_heartbeat},
      {"read_journal", read_journal},
      {"take_startup_intent", take_startup_intent},
      {"save_diagnostics", save_diagnostics},
      {"check_update", check_update},
      {"download_update", download_update},
      {"apply_update", apply_update},
  };
  return bodies.at(name);
}

}  // namespace pelk
