#include <gtest/gtest.h>

#include "fixtures.h"
#include "updates/minisign.h"

namespace pelk {
namespace {

using testing::fixture;
using testing::fixture_base64;

std::string outcome(const std::variant<MinisignVerified, MinisignFault>& result) {
  if (const auto* ok = std::get_if<MinisignVerified>(&result)) return "ok: " + ok->trusted_comment;
  switch (std::get<MinisignFault>(result)) {
    case MinisignFault::BadKey:
      return "bad key";
    case MinisignFault::BadSignature:
      return "bad signature";
    case MinisignFault::OtherKey:
      return "other key";
    case MinisignFault::Forged:
      return "forged";
    case MinisignFault::CommentForged:
      return "comment forged";
  }
  return "";
}

std::string flipped(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
  return bytes;
}

TEST(Minisign, VerifiesDebiansSignaturesAndNamesEachFault) {
  const std::string release = fixture("release.bin");
  const std::string key = fixture_base64("key.pub");
  const std::string comment = "ok: version:0.23.0 target:linux-x86_64";
  struct Case {
    const char* what;
    std::string bytes, signature, key, expected;
  };
  const Case cases[] = {
      {"prehashed", release, fixture_base64("prehashed.minisig"), key, comment},
      {"legacy", release, fixture_base64("legacy.minisig"), key, comment},
      {"a flipped byte, prehashed", flipped(release, 3), fixture_base64("prehashed.minisig"), key,
       "forged"},
      {"a flipped byte, legacy", flipped(release, 20), fixture_base64("legacy.minisig"), key,
       "forged"},
      {"a byte more", release + "\n", fixture_base64("prehashed.minisig"), key, "forged"},
      {"the other key's signature", release, fixture_base64("other_key.minisig"), key, "other key"},
      {"the other key", release, fixture_base64("prehashed.minisig"), fixture_base64("other.pub"),
       "other key"},
      {"an edited trusted comment", release, fixture_base64("edited_comment.minisig"), key,
       "comment forged"},
      {"no signature", release, "", key, "bad signature"},
      {"a signature that is no base64", release, "not base64!", key, "bad signature"},
      {"a key file as the signature", release, key, key, "bad signature"},
      {"no key", release, fixture_base64("prehashed.minisig"), "", "bad key"},
      {"a signature as the key", release, fixture_base64("prehashed.minisig"),
       fixture_base64("prehashed.minisig"), "bad key"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(verify_minisign(c.bytes, c.signature, c.key)), c.expected) << c.what;
  }
}

TEST(Minisign, AnotherAlgorithmTagIsRefused) {
  // "Ed" -> "EE" in the signature line: the base64 of its first bytes changes.
  std::string file = fixture("prehashed.minisig");
  const auto line = file.find('\n') + 1;
  ASSERT_EQ(file.substr(line, 3), "RUQ");
  file.replace(line, 3, "RUU");
  EXPECT_EQ(outcome(verify_minisign(fixture("release.bin"), testing::base64_of(file),
                                    fixture_base64("key.pub"))),
            "bad signature");
}

}  // namespace
}  // namespace pelk
