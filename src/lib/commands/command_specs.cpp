#include "lib/commands/command_specs.h"

namespace pelk {
namespace {

using nlohmann::json;

// How a JSON reader names a value it did not expect.
std::string describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case json::value_t::string:
      return "string " + value.dump(-1, ' ', false, json::error_handler_t::replace);
    case json::value_t::array:
      return "sequence";
    case json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

std::string mismatch(const json& value, const char* expected) {
  return "invalid type: " + describe(value) + ", expected " + expected;
}

// Empty when the value fits the type, else the reader's description.
std::string check_type(const json& value, ArgType type) {
  switch (type) {
    case ArgType::Text:
      return value.is_string() ? "" : mismatch(value, "a string");
    case ArgType::OptionalText:
      return value.is_string() || value.is_null() ? "" : mismatch(value, "a string");
    case ArgType::Bool:
      return value.is_boolean() ? "" : mismatch(value, "a boolean");
    case ArgType::JsonArray:
      return value.is_array() ? "" : mismatch(value, "a sequence");
    case ArgType::TextArray:
      if (!value.is_array()) return mismatch(value, "a sequence");
      for (const auto& item : value) {
        if (!item.is_string()) return mismatch(item, "a string");
      }
      return "";
  }
  return "";
}

std::string invalid(const CommandSpec& spec, const char* key, const std::string& detail) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(spec.name) +
         "`: " + detail;
}

}  // namespace

const std::vector<CommandSpec>& command_specs() {
  static const std::vector<CommandSpec> specs = {
      {"notify", Runs::Main, {{"title", ArgType::Text}, {"body", ArgType::Text}}},
      {"exit_app", Runs::Main, {}},
      {"open_link", Runs::Main, {{"url", ArgType::Text}}},
      {"set_hotkey", Runs::Main, {{"action", ArgType::Text}, {"code", ArgType::OptionalText}}},
      {"set_overlay", Runs::Worker, {{"show", ArgType::Bool}}},
      {"ui_heartbeat", Runs::Main, {{"visible", ArgType::Bool}, {"events", ArgType::JsonArray}}},
      {"read_journal", Runs::Main, {}},
      {"idle_seconds", Runs::Main, {}},
      {"check_update", Runs::Network, {{"apiBases", ArgType::TextArray}}},
      {"apply_update", Runs::Network, {}},
      {"update_channel", Runs::Main, {}},
      {"download_update", Runs::Network, {}},
      {"open_store_page", Runs::Main, {}},
      {"save_diagnostics", Runs::Main, {}, true},
      {"open_steam_login", Runs::Main, {{"url", ArgType::Text}}},
      {"launch_deep_links", Runs::Main, {}},
      {"open_steam_profile", Runs::Main, {{"steamId", ArgType::Text}}},
      {"take_startup_intent", Runs::Main, {}},
  };
  return specs;
}

const CommandSpec* find_command(std::string_view name) {
  for (const auto& spec : command_specs()) {
    if (spec.name.size() == name.size() && spec.name == name) return &spec;
  }
  return nullptr;
}

std::variant<json, std::string> decode_args(const CommandSpec& spec,
                                            const std::variant<json, framework::RawBody>& body) {
  json decoded = json::object();
  if (spec.args.empty()) return decoded;
  const json* object = std::get_if<json>(&body);
  if (object == nullptr) {
    const char* key = spec.args.front().key;
    return invalid(spec, key,
                   "command " + std::string(spec.name) + " expected a value for key " + key +
                       " but the IPC call used a bytes payload");
  }
  for (const auto& arg : spec.args) {
    const bool present = object->is_object() && object->contains(arg.key);
    if (!present || (*object)[arg.key].is_null()) {
      if (arg.type == ArgType::OptionalText) {
        decoded[arg.key] = nullptr;
        continue;
      }
      if (!present) {
        return "command " + std::string(spec.name) + " missing required key " + arg.key;
      }
    }
    const json& value = (*object)[arg.key];
    if (auto detail = check_type(value, arg.type); !detail.empty()) {
      return invalid(spec, arg.key, detail);
    }
    decoded[arg.key] = value;
  }
  return decoded;
}

}  // namespace pelk
