#include <gtest/gtest.h>

#include "updates/updater_settings.h"

namespace pelk {
namespace {

TEST(UpdaterSettings, TheConfiguredKeyLosesItsBlanksAndTheSignedVersionRuleHoldsUnlessTurnedOff) {
  const auto settings =
      updater_settings({{"pubkey", "  configured-key\n"}, {"requireSignedVersion", true}});
  EXPECT_EQ(settings.pubkey, "configured-key");
  EXPECT_TRUE(settings.require_signed_version);
  EXPECT_EQ(settings.ca_file, std::nullopt);
  EXPECT_FALSE(updater_settings({{"requireSignedVersion", false}}).require_signed_version);
}

TEST(UpdaterSettings, AnEmptyConfigurationGivesAnEmptyKeyAndTheSignedVersionRule) {
  const auto settings = updater_settings(nlohmann::json::object());
  EXPECT_EQ(settings.pubkey, "");
  EXPECT_TRUE(settings.require_signed_version);
}

}  // namespace
}  // namespace pelk
