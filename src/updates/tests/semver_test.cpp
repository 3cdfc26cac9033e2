#include <gtest/gtest.h>

#include "updates/semver.h"

namespace pelk {
namespace {

TEST(SemVer, OrdersByNumbersThenPreReleaseAsTheStandardSays) {
  // Each pair: lower, higher.
  const std::pair<const char*, const char*> ascending[] = {
      {"0.22.9", "0.22.10"},  // numbers, not text
      {"0.22.1", "0.23.0"},
      {"0.9.9", "1.0.0"},
      {"1.0.0-alpha", "1.0.0"},  // a release outranks its pre-releases
      {"1.0.0-alpha", "1.0.0-alpha.1"},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta"},  // numeric identifiers before words
      {"1.0.0-beta.2", "1.0.0-beta.11"},
      {"1.0.0-beta.11", "1.0.0-rc.1"},
  };
  for (const auto& [low, high] : ascending) {
    const auto a = parse_semver(low);
    const auto b = parse_semver(high);
    ASSERT_TRUE(a && b) << low << " " << high;
    EXPECT_LT(*a, *b) << low << " < " << high;
    EXPECT_GT(*b, *a) << high << " > " << low;
  }
  EXPECT_EQ(*parse_semver("0.22.1+build.7"), *parse_semver("0.22.1"));
}

TEST(SemVer, RefusesWhatIsNoSemanticVersion) {
  for (const char* text :
       {"", "1", "1.2", "1.2.3.4", "v1.2.3", " 1.2.3", "01.2.3", "1.02.3", "1.2.3-", "1.2.3-01",
        "1.2.3-a..b", "1.2.3+", "1.2.3-a_b", "18446744073709551616.0.0", "1.-2.3"}) {
    EXPECT_FALSE(parse_semver(text)) << text;
  }
  const auto parsed = parse_semver("10.20.30-rc.1+exp.sha.5114f85");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->major, 10u);
  EXPECT_EQ(parsed->minor, 20u);
  EXPECT_EQ(parsed->patch, 30u);
  EXPECT_EQ(parsed->pre_release, (std::vector<std::string>{"rc", "1"}));
}

}  // namespace
}  // namespace pelk
