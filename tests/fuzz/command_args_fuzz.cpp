// libFuzzer target: any bytes as a call's body for any command. Decoding
// must never crash and must give either exactly the command's arguments or
// one of the dispatcher's error texts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lib/commands/command_specs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto& specs = pelk::command_specs();
  const pelk::CommandSpec& spec = specs[data[0] % specs.size()];
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

  std::variant<nlohmann::json, pelk::framework::RawBody> body;
  if (data[1] & 1)
    body = pelk::framework::RawBody{text};
  else
    body = nlohmann::json::parse(text, nullptr, false);

  const auto result = pelk::decode_args(spec, body);
  if (const auto* error = std::get_if<std::string>(&result)) {
    const bool known = error->rfind("command ", 0) == 0 || error->rfind("invalid args `", 0) == 0;
    if (!known) std::abort();
    return 0;
  }
  const auto& args = std::get<nlohmann::json>(result);
  if (!args.is_object() || args.size() != spec.args.size()) std::abort();
  return 0;
}
