#include <gtest/gtest.h>

#include "fixtures.h"
#include "updates/updater.h"

namespace pelk {
namespace {

using testing::fixture;
using testing::fixture_base64;

FoundUpdate release_signed_by(const std::string& signature, const std::string& version) {
  return {version, "0.22.1", std::nullopt, "https://d.example/pelk", fixture_base64(signature)};
}

TEST(ReleaseBytes, MustBeSignedForThisReleaseAndThisPlatform) {
  UpdaterSettings settings{fixture_base64("key.pub"), true, std::nullopt};
  const std::string bytes = fixture("release.bin");
  const std::tuple<const char*, const char*, std::optional<std::string>> cases[] = {
      {"prehashed.minisig", "0.23.0", std::nullopt},
      {"legacy.minisig", "0.23.0", std::nullopt},
      {"other_key.minisig", "0.23.0", "The signature verification failed"},
      {"edited_comment.minisig", "0.24.0", "The signature verification failed"},
      {"prehashed.minisig", "0.24.0", "the signature was made for version 0.23.0, not for 0.24.0"},
      {"old_version.minisig", "0.23.0",
       "the signature was made for version 0.21.0, not for 0.23.0"},
      {"no_binding.minisig", "0.23.0", "the signature was made for version (none), not for 0.23.0"},
      {"windows_target.minisig", "0.23.0",
       "the signature was made for the platform windows-x86_64, not for linux-x86_64"},
  };
  for (const auto& [signature, version, expected] : cases) {
    EXPECT_EQ(check_release_bytes(bytes, release_signed_by(signature, version), settings), expected)
        << signature << " as " << version;
  }
  EXPECT_EQ(
      check_release_bytes(bytes + "x", release_signed_by("prehashed.minisig", "0.23.0"), settings),
      "The signature verification failed");
  settings.pubkey = "";
  EXPECT_EQ(check_release_bytes(bytes, release_signed_by("prehashed.minisig", "0.23.0"), settings),
            "The signature verification failed");
}

TEST(ReleaseBytes, WithoutTheSignedVersionRuleOnlyThePlatformIsBound) {
  const UpdaterSettings settings{fixture_base64("key.pub"), false, std::nullopt};
  const std::string bytes = fixture("release.bin");
  EXPECT_EQ(
      check_release_bytes(bytes, release_signed_by("old_version.minisig", "0.23.0"), settings),
      std::nullopt);
  EXPECT_NE(
      check_release_bytes(bytes, release_signed_by("windows_target.minisig", "0.23.0"), settings),
      std::nullopt);
}

}  // namespace
}  // namespace pelk
