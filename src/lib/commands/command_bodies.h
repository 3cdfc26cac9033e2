#pragma once
// The bodies of the shell's commands. Each returns its answer or an error text.

#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "framework/app.h"

namespace pelk {

struct CommandError {
  std::string message;
};

using CommandResult = std::variant<nlohmann::ordered_json, CommandError>;

// The arguments decoded by the dispatcher, and the call itself for raw bodies and headers.
using CommandBody = CommandResult (*)(framework::App& app, const nlohmann::json& args,
                                      const framework::CommandCall& call);

CommandBody command_body(std::string_view name);

CommandResult exit_app(framework::App& app, const nlohmann::json& args,
                       const framework::CommandCall& call);
CommandResult set_overlay(framework::App& app, const nlohmann::json& args,
                          const framework::CommandCall& call);
CommandResult ui_heartbeat(framework::App& app, const nlohmann::json& args,
                           const framework::CommandCall& call);
CommandResult read_journal(framework::App& app, const nlohmann::json& args,
                           const framework::CommandCall& call);
CommandResult take_startup_intent(framework::App& app, const nlohmann::json& args,
                                  const framework::CommandCall& call);
CommandResult save_diagnostics(framework::App& app, const nlohmann::json& args,
                               const framework::CommandCall& call);
CommandResult set_hotkey(framework::App& app, const nlohmann::json& args,
                         const framework::CommandCall& call);
CommandResult open_link(framework::App& app, const nlohmann::json& args,
                        const framework::CommandCall& call);
CommandResult open_steam_login(framework::App& app, const nlohmann::json& args,
                               const framework::CommandCall& call);
CommandResult open_steam_profile(framework::App& app, const nlohmann::json& args,
                                 const framework::CommandCall& call);
CommandResult open_store_page(framework::App& app, const nlohmann::json& args,
                              const framework::CommandCall& call);
CommandResult notify(framework::App& app, const nlohmann::json& args,
                     const framework::CommandCall& call);
CommandResult idle_seconds(framework::App& app, const nlohmann::json& args,
                           const framework::CommandCall& call);
CommandResult update_channel(framework::App& app, const nlohmann::json& args,
                             const framework::CommandCall& call);
CommandResult launch_deep_links(framework::App& app, const nlohmann::json& args,
                                const framework::CommandCall& call);
CommandResult check_update(framework::App& app, const nlohmann::json& args,
                           const framework::CommandCall& call);
CommandResult download_update(framework::App& app, const nlohmann::json& args,
                              const framework::CommandCall& call);
CommandResult apply_update(framework::App& app, const nlohmann::json& args,
                           const framework::CommandCall& call);

}  // namespace pelk
