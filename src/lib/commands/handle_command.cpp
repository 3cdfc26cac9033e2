#include "lib/commands/command_bodies.h"
#include "lib/commands/command_specs.h"
#include "lib/hooks.h"
#include "lib/variant/build_variant.h"

namespace pelk {
namespace {

void answer(const framework::Responder& responder, const CommandResult& result) {
  if (const auto* error = std::get_if<CommandError>(&result)) {
    responder.reject(error->message);
  } else {
    responder.resolve(std::get<nlohmann::ordered_json>(result));
  }
}

}  // namespace

bool handle_command(framework::App& app, framework::CommandCall& call) {
  const CommandSpec* spec = find_command(call.name);
  if (spec == nullptr) return handle_test_hook(app, call);
  auto decoded = decode_args(*spec, call.body);
  if (const auto* error = std::get_if<std::string>(&decoded)) {
    call.responder.reject(*error);
    return true;
  }
  const CommandBody body = command_body(spec->name);
  auto args = std::get<nlohmann::json>(std::move(decoded));
  if (spec->runs == Runs::Main) {
    answer(call.responder, body(app, args, call));
    return true;
  }
  auto work = [&app, body, args = std::move(args), call = std::move(call)] {
    answer(call.responder, body(app, args, call));
  };
  if (spec->runs == Runs::Network)
    app.spawn_network(std::move(work));
  else
    app.spawn(std::move(work));
  return true;
}

}  // namespace pelk
