#include "framework/notification.h"
#include "lib/commands/command_bodies.h"

namespace pelk {

CommandResult notify(framework::App& app, const nlohmann::json& args,
                     const framework::CommandCall&) {
  if (auto error = framework::show_notification(app, args["title"].get<std::string>(),
                                                args["body"].get<std::string>())) {
    return CommandError{*error};
  }
  return nullptr;
}

}  // namespace pelk
