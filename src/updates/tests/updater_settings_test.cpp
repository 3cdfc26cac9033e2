#include <gtest/gtest.h>

#include <map>

#include "updates/updater_settings.h"

namespace pelk {
namespace {

EnvLookup env_of(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name) -> std::optional<std::string> {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

const nlohmann::json kConfigured = {{"pubkey", "  configured-key\n"},
                                    {"requireSignedVersion", true}};
const std::map<std::string, std::string> kTestValues = {{"PELK_TEST_UPDATER_PUBKEY", "test-key"},
                                                        {"PELK_TEST_CA_FILE", "/tmp/ca.pem"}};

TEST(UpdaterSettings, TheTestKeyAndCertificatesCountOnlyWithTestHooksOn) {
  for (const char* hooks : {"", "0", "true", "1 "}) {
    auto values = kTestValues;
    if (*hooks != '\0') values["PELK_TEST_HOOKS"] = hooks;
    const auto settings = updater_settings(kConfigured, env_of(values));
    EXPECT_EQ(settings.pubkey, "configured-key") << "PELK_TEST_HOOKS=" << hooks;
    EXPECT_EQ(settings.ca_file, std::nullopt) << "PELK_TEST_HOOKS=" << hooks;
  }
  auto values = kTestValues;
  values["PELK_TEST_HOOKS"] = "1";
  const auto settings = updater_settings(kConfigured, env_of(values));
  EXPECT_EQ(settings.pubkey, "test-key");
  EXPECT_EQ(settings.ca_file, "/tmp/ca.pem");
}

TEST(UpdaterSettings, AnEmptyConfigurationGivesAnEmptyKeyAndTheSignedVersionRule) {
  const auto settings = updater_settings(nlohmann::json::object(), env_of({}));
  EXPECT_EQ(settings.pubkey, "");
  EXPECT_TRUE(settings.require_signed_version);
  EXPECT_FALSE(
      updater_settings({{"requireSignedVersion", false}}, env_of({})).require_signed_version);
}

}  // namespace
}  // namespace pelk
