#include <gtest/gtest.h>

#include "updates/manifest.h"

namespace pelk {
namespace {

const FoundUpdate* release_of(const ManifestResult& result) {
  const auto* found = std::get_if<std::optional<FoundUpdate>>(&result);
  return found != nullptr && *found ? &**found : nullptr;
}

std::string error_of(const ManifestResult& result) {
  const auto* error = std::get_if<ManifestError>(&result);
  return error != nullptr ? error->text : "";
}

TEST(UpdateManifest, ReadsAReleaseAtTheTopOrUnderThisPlatform) {
  const char* bodies[] = {
      R"({"version":"0.23.0","notes":"Новое","url":"https://d.example/pelk","signature":"c2ln"})",
      R"({"version":"0.23.0","notes":"Новое","pub_date":"2026-12-01T00:00:00Z","platforms":{
          "windows-x86_64":{"url":"https://d.example/pelk.msi","signature":"d2lu"},
          "linux-x86_64":{"url":"https://d.example/pelk","signature":"c2ln"}}})",
  };
  for (const char* body : bodies) {
    const auto result = read_manifest(body, "0.22.1", "linux-x86_64");
    const FoundUpdate* release = release_of(result);
    ASSERT_NE(release, nullptr) << body << error_of(result);
    EXPECT_EQ(release->version, "0.23.0");
    EXPECT_EQ(release->current_version, "0.22.1");
    EXPECT_EQ(release->notes, "Новое");
    EXPECT_EQ(release->url, "https://d.example/pelk");
    EXPECT_EQ(release->signature, "c2ln");
  }
  const auto without_notes = read_manifest(
      R"({"version":"0.22.10","notes":null,"url":"u","signature":"s"})", "0.22.9", "linux-x86_64");
  ASSERT_NE(release_of(without_notes), nullptr);
  EXPECT_EQ(release_of(without_notes)->notes, std::nullopt);
}

TEST(UpdateManifest, AReleaseAtOrBelowTheRunningVersionIsNone) {
  for (const char* version : {"0.22.1", "0.22.0", "0.21.9", "0.22.1-rc.1", "0.22.1+build"}) {
    const std::string body =
        R"({"version":")" + std::string(version) + R"(","url":"u","signature":"s"})";
    const auto result = read_manifest(body, "0.22.1", "linux-x86_64");
    ASSERT_TRUE(std::holds_alternative<std::optional<FoundUpdate>>(result)) << version;
    EXPECT_FALSE(std::get<std::optional<FoundUpdate>>(result)) << version;
  }
}

TEST(UpdateManifest, BadAnswersAreErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "the updater response is not a JSON object"},
      {"[]", "the updater response is not a JSON object"},
      {R"({"url":"u","signature":"s"})",
       "the `version` field of the updater response is not a semantic version"},
      {R"({"version":"0.23","url":"u","signature":"s"})",
       "the `version` field of the updater response is not a semantic version"},
      {R"({"version":23,"url":"u","signature":"s"})",
       "the `version` field of the updater response is not a semantic version"},
      {R"({"version":"0.23.0","signature":"s"})",
       "the `url` field was not set on the updater response"},
      {R"({"version":"0.23.0","url":"u"})",
       "the `signature` field was not set on the updater response"},
      {R"({"version":"0.23.0","url":"u","signature":"s","notes":7})",
       "the `notes` field of the updater response is not a text"},
      {R"({"version":"0.23.0","platforms":{"windows-x86_64":{"url":"u","signature":"s"}}})",
       "the platform `linux-x86_64` was not found on the updater response `platforms` object"},
      {R"({"version":"0.23.0","platforms":{"linux-x86_64":{"url":"u"}}})",
       "the `signature` field was not set on the updater response"},
  };
  for (const auto& [body, expected] : cases) {
    EXPECT_EQ(error_of(read_manifest(body, "0.22.1", "linux-x86_64")), expected) << body;
  }
}

}  // namespace
}  // namespace pelk
