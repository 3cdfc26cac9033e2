/*
 * Applies a binding request to the app's shared HotkeyState and passes on the answer, an error
 * text becoming a CommandError.
 */
#include "hotkeys/hotkey_bindings.h"
#include "lib/commands/command_bodies.h"

namespace pelk {

CommandResult set_hotkey(framework::App& app, const nlohmann::json& args,
                         const framework::CommandCall&) {
  std::optional<std::string> code;
  // Any code that is not a string, null included, stays nullopt and removes the binding.
  if (args["code"].is_string()) code = args["code"].get<std::string>();
  auto result =
      set_hotkey_binding(app.state<HotkeyState>(), args["action"].get<std::string>(), code);
  if (auto* error = std::get_if<std::string>(&result)) return CommandError{*error};
  return std::get<bool>(result);
}

}  // namespace pelk
