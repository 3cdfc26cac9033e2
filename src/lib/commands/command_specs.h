#pragma once
// The shell's commands by name: where each runs and which arguments it takes,
// and the decoding of a call's arguments with the dispatcher's error texts.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/command.h"

namespace pelk {

// Network: a worker of the small pool for commands that wait on remote servers.
enum class Runs { Main, Worker, Network };

enum class ArgType { Text, Bool, JsonArray, TextArray, OptionalText };

struct ArgSpec {
  const char* key;
  ArgType type;
};

struct CommandSpec {
  std::string_view name;
  Runs runs;
  std::vector<ArgSpec> args;
  // Takes raw bytes instead of named arguments.
  bool raw_body = false;
};

const std::vector<CommandSpec>& command_specs();

// Exact, case-sensitive lookup; null for any other name.
const CommandSpec* find_command(std::string_view name);

// The decoded arguments as a JSON object (an absent optional becomes null),
// or the error text that fails the call.
std::variant<nlohmann::json, std::string> decode_args(
    const CommandSpec& spec, const std::variant<nlohmann::json, framework::RawBody>& body);

}  // namespace pelk
