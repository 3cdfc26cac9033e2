#include <gtest/gtest.h>

#include "lib/deep_links_rules.h"

namespace pelk {
namespace {

const std::vector<std::string> kSchemes = {"pelk"};
constexpr char kExe[] = "/opt/pelk/pelk";

struct RecognitionCase {
  const char* title;
  std::vector<std::string> args;
  std::optional<std::string> link;
};

TEST(DeepLinkRecognition, OnlyOneAbsoluteUrlOfTheSchemeAfterTheProgramPathIsALink) {
  const RecognitionCase cases[] = {
      {"no arguments", {kExe}, std::nullopt},
      {"no path at all", {}, std::nullopt},
      {"one link", {kExe, "pelk://invite/AbCd1234"}, "pelk://invite/AbCd1234"},
      {"two links", {kExe, "pelk://invite/AbCd1234", "pelk://user/vera"}, std::nullopt},
      {"a link and a flag", {kExe, "--minimized", "pelk://invite/AbCd1234"}, std::nullopt},
      {"a web address", {kExe, "https://pelk.example/?invite=AbCd1234"}, std::nullopt},
      {"not a URL", {kExe, "invite/AbCd1234"}, std::nullopt},
      {"an empty argument", {kExe, ""}, std::nullopt},
      {"a scheme in capitals", {kExe, "PELK://invite/AbCd1234"}, "pelk://invite/AbCd1234"},
      {"a host-less link", {kExe, "Pelk:channel/x"}, "pelk:channel/x"},
      {"spaces around and inside", {kExe, "  pelk://user/a b  "}, "pelk://user/a%20b"},
      {"another scheme", {kExe, "pelkx://invite/AbCd1234"}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(recognise_deep_link(c.args, kSchemes), c.link) << c.title;
  }
}

TEST(DeepLinkRecognition, WithoutConfiguredSchemesNothingIsALink) {
  EXPECT_EQ(recognise_deep_link({kExe, "pelk://invite/AbCd1234"}, {}), std::nullopt);
}

TEST(DeepLinkSettings, SchemesAreReadLowerCasedAndInvalidNamesLeftOut) {
  const auto settings = nlohmann::json::parse(
      R"({"desktop": {"schemes": ["Pelk", "bad scheme", "x-y.z+1", 5, "1abc", "", "a\nb"]}})");
  EXPECT_EQ(configured_link_schemes(settings), (std::vector<std::string>{"pelk", "x-y.z+1"}));
  for (const char* malformed :
       {R"({})", R"({"desktop": []})", R"({"desktop": {"schemes": "pelk"}})", R"([])"}) {
    EXPECT_TRUE(configured_link_schemes(nlohmann::json::parse(malformed)).empty()) << malformed;
  }
}

struct PayloadCase {
  const char* payload;
  std::optional<std::vector<std::string>> texts;
};

TEST(DeepLinkPayload, AnArrayOfUrlTextsIsReadSerializedAndAnythingElseDropped) {
  using Texts = std::vector<std::string>;
  const PayloadCase cases[] = {
      {R"(["pelk://invite/AbCd1234"])", Texts{"pelk://invite/AbCd1234"}},
      {" [ \"PELK://user/vera\" ,\n\"https://Example.COM\" ] ",
       Texts{"pelk://user/vera", "https://example.com/"}},
      {"[]", Texts{}},
      {R"(["pelk://invite/AbCd1234"] x)", std::nullopt},
      {R"(["pelk://invite/AbCd1234")", std::nullopt},
      {R"(["not a url"])", std::nullopt},
      {R"(["pelk://a", 5])", std::nullopt},
      {R"({"url": "pelk://a"})", std::nullopt},
      {R"("pelk://a")", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(deep_link_texts(c.payload), c.texts) << c.payload;
}

TEST(DeepLinkPayload, WhatTheFacilityRaisesReadsBackUnchanged) {
  const std::vector<std::string> links = {"pelk://invite/AbCd1234?channel=x"};
  EXPECT_EQ(deep_link_payload(links), R"(["pelk://invite/AbCd1234?channel=x"])");
  EXPECT_EQ(deep_link_texts(deep_link_payload(links)), links);
}

}  // namespace
}  // namespace pelk
