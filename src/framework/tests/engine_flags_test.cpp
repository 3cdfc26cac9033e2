#include "framework/engine_flags.h"

#include <gtest/gtest.h>

namespace pelk::framework {
namespace {

constexpr std::string_view kFeature = "RunVideoCaptureServiceInBrowserProcess";

TEST(EngineFlags, TheFeatureJoinsTheEnabledListOrComesAsASwitchOfItsOwn) {
  const struct {
    std::string_view flags;
    std::string_view expected;
  } cases[] = {
      {"", "--enable-features=RunVideoCaptureServiceInBrowserProcess"},
      {"--disable-gpu  --use-fake-ui-for-media-stream",
       "--disable-gpu --use-fake-ui-for-media-stream "
       "--enable-features=RunVideoCaptureServiceInBrowserProcess"},
      {"--enable-features=A,B --disable-gpu",
       "--enable-features=A,B,RunVideoCaptureServiceInBrowserProcess --disable-gpu"},
      // The engine keeps the last list given, so that is the one the feature joins.
      {"--enable-features=A --enable-features=B",
       "--enable-features=A --enable-features=B,RunVideoCaptureServiceInBrowserProcess"},
      {"--enable-features=", "--enable-features=RunVideoCaptureServiceInBrowserProcess"},
      // A feature of a longer name does not count as the one asked for.
      {"--enable-features=RunVideoCaptureServiceInBrowserProcessToo",
       "--enable-features=RunVideoCaptureServiceInBrowserProcessToo,"
       "RunVideoCaptureServiceInBrowserProcess"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(with_feature_enabled(c.flags, kFeature), c.expected) << "flags: " << c.flags;
}

TEST(EngineFlags, AFeatureAlreadyEnabledKeepsTheFlagsAsTheyWere) {
  EXPECT_EQ(with_feature_enabled("--enable-features=A,RunVideoCaptureServiceInBrowserProcess,B",
                                 kFeature),
            "--enable-features=A,RunVideoCaptureServiceInBrowserProcess,B");
}

}  // namespace
}  // namespace pelk::framework
