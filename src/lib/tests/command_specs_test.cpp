#include <gtest/gtest.h>

#include "lib/commands/command_specs.h"

namespace pelk {
namespace {

using nlohmann::json;
using Body = std::variant<json, framework::RawBody>;

TEST(CommandSpecs, KnowsExactlyTheEighteenCommandsByExactName) {
  EXPECT_EQ(command_specs().size(), 18u);
  for (const auto& spec : command_specs()) {
    EXPECT_EQ(find_command(spec.name), &spec);
    EXPECT_GE(spec.name.size(), 6u);
    EXPECT_LE(spec.name.size(), 19u);
  }
  for (const char* other : {"Notify", "NOTIFY", "notify ", "notifyx", "exit_ap", "exit-app", "",
                            "take_startup_intent\n", "plugin:window|close"}) {
    EXPECT_EQ(find_command(other), nullptr) << other;
  }
}

TEST(CommandSpecs, TheUpdaterCommandsRunOnTheNetworkPoolAndOnlySetOverlayOnTheSharedOne) {
  std::vector<std::string> workers, network;
  for (const auto& spec : command_specs()) {
    if (spec.runs == Runs::Worker) workers.emplace_back(spec.name);
    if (spec.runs == Runs::Network) network.emplace_back(spec.name);
  }
  EXPECT_EQ(workers, (std::vector<std::string>{"set_overlay"}));
  EXPECT_EQ(network, (std::vector<std::string>{"check_update", "apply_update", "download_update"}));
}

struct DecodeCase {
  const char* command;
  Body body;
  std::variant<json, std::string> expected;
};

TEST(CommandSpecs, DecodesArgumentsOrFailsWithTheDispatcherTexts) {
  const DecodeCase cases[] = {
      {"exit_app", json::object(), json::object()},
      {"exit_app", framework::RawBody{"anything"}, json::object()},
      {"notify", json{{"title", "Т"}, {"body", "текст"}, {"extra", 1}},
       json{{"title", "Т"}, {"body", "текст"}}},
      {"notify", json{{"body", "x"}}, std::string("command notify missing required key title")},
      {"notify", json{{"title", "x"}}, std::string("command notify missing required key body")},
      {"notify", json{{"title", nullptr}, {"body", "x"}},
       std::string("invalid args `title` for command `notify`: invalid type: null, expected a "
                   "string")},
      {"set_hotkey", json{{"action", "ptt"}}, json{{"action", "ptt"}, {"code", nullptr}}},
      {"set_hotkey", json{{"action", "ptt"}, {"code", nullptr}},
       json{{"action", "ptt"}, {"code", nullptr}}},
      {"set_hotkey", json{{"action", "ptt"}, {"code", "KeyV"}},
       json{{"action", "ptt"}, {"code", "KeyV"}}},
      {"set_hotkey", json{{"action", "ptt"}, {"code", 86}},
       std::string("invalid args `code` for command `set_hotkey`: invalid type: integer `86`, "
                   "expected a string")},
      {"set_overlay", json{{"show", "true"}},
       std::string("invalid args `show` for command `set_overlay`: invalid type: string \"true\", "
                   "expected a boolean")},
      {"ui_heartbeat", json{{"visible", true}, {"events", json::object()}},
       std::string("invalid args `events` for command `ui_heartbeat`: invalid type: map, "
                   "expected a sequence")},
      {"ui_heartbeat", json{{"visible", true}, {"events", json::array({1, "x", nullptr})}},
       json{{"visible", true}, {"events", json::array({1, "x", nullptr})}}},
      {"ui_heartbeat", json{{"events", json::array()}},
       std::string("command ui_heartbeat missing required key visible")},
      {"check_update", json{{"apiBases", json::array({"https://a", 5})}},
       std::string("invalid args `apiBases` for command `check_update`: invalid type: integer "
                   "`5`, expected a string")},
      {"check_update", json{{"apiBases", 1.5}},
       std::string("invalid args `apiBases` for command `check_update`: invalid type: floating "
                   "point `1.5`, expected a sequence")},
      {"open_steam_profile", json{{"steam_id", "1"}},
       std::string("command open_steam_profile missing required key steamId")},
      {"open_link", json::array({"https://x"}),
       std::string("command open_link missing required key url")},
      {"open_link", framework::RawBody{"https://x"},
       std::string("invalid args `url` for command `open_link`: command open_link expected a "
                   "value for key url but the IPC call used a bytes payload")},
      {"save_diagnostics", framework::RawBody{"PK\3\4"}, json::object()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const CommandSpec* spec = find_command(c.command);
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(decode_args(*spec, c.body), c.expected);
  }
}

}  // namespace
}  // namespace pelk
