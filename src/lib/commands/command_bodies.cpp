#include "lib/commands/command_bodies.h"

#include <map>

namespace pelk {

CommandBody command_body(std::string_view name) {
  static const std::map<std::string_view, CommandBody> bodies = {
      {"exit_app", exit_app},
      {"set_overlay", set_overlay},
  };
  auto it = bodies.find(name);
  return it == bodies.end() ? not_available_yet : it->second;
}

CommandResult not_available_yet(framework::App&, const nlohmann::json&,
                                const framework::CommandCall& call) {
  return CommandError{"Команда «" + call.name + "» пока недоступна в этой версии"};
}

}  // namespace pelk
