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

TEST(EngineFlags, TheJsFlagLeadsTheGivenListSoTheCallersOwnFlagsHaveTheLastWord) {
  const struct {
    std::string_view flags;
    std::string_view expected;
  } cases[] = {
      {"", "--js-flags=--optimize-for-size"},
      {"--disable-gpu", "--disable-gpu --js-flags=--optimize-for-size"},
      {"--js-flags=--expose-gc --disable-gpu",
       "--js-flags=--optimize-for-size,--expose-gc --disable-gpu"},
      // A negation the caller gives comes after the flag, and V8 keeps the last.
      {"--js-flags=--no-optimize-for-size",
       "--js-flags=--optimize-for-size,--no-optimize-for-size"},
      // The engine keeps the last --js-flags given, so that is the one the flag joins.
      {"--js-flags=--expose-gc --js-flags=--max-lazy",
       "--js-flags=--expose-gc --js-flags=--optimize-for-size,--max-lazy"},
      {"--js-flags=", "--js-flags=--optimize-for-size"},
      {"--js-flags=--optimize-for-size-too",
       "--js-flags=--optimize-for-size,--optimize-for-size-too"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(with_js_flag(c.flags, "--optimize-for-size"), c.expected) << "flags: " << c.flags;
}

TEST(EngineFlags, AJsFlagAlreadyListedKeepsTheFlagsAsTheyWere) {
  EXPECT_EQ(with_js_flag("--js-flags=--expose-gc,--optimize-for-size", "--optimize-for-size"),
            "--js-flags=--expose-gc,--optimize-for-size");
}

}  // namespace
}  // namespace pelk::framework
