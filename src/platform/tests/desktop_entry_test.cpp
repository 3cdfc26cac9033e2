#include <gtest/gtest.h>

#include "platform/desktop_entry.h"

namespace pelk::platform {
namespace {

struct ExecCase {
  const char* exe;
  std::optional<std::string> exec;
};

TEST(DesktopEntry, TheExecutablePathIsQuotedByTheDesktopEntryRules) {
  const ExecCase cases[] = {
      {"/opt/pelk/pelk", R"("/opt/pelk/pelk" %u)"},
      {"/home/a b/pelk", R"("/home/a b/pelk" %u)"},
      {"/opt/a\"b/pelk", R"("/opt/a\\"b/pelk" %u)"},
      {"/opt/100%/pelk", R"("/opt/100%%/pelk" %u)"},
      {"/opt/$HOME/pelk", R"("/opt/\\$HOME/pelk" %u)"},
      {"/opt/`id`/pelk", R"("/opt/\\`id\\`/pelk" %u)"},
      {"/opt/a\\b/pelk", R"("/opt/a\\\\b/pelk" %u)"},
      {"/opt/%u/pelk", R"("/opt/%%u/pelk" %u)"},
      {"/opt/пелк/pelk", "\"/opt/пелк/pelk\" %u"},
      {"/opt/a\nMimeType=x/pelk", std::nullopt},
      {"/opt/a\rb/pelk", std::nullopt},
      {"/opt/a\tb/pelk", std::nullopt},
      {"/opt/a\x7f/pelk", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop_exec_value(c.exe), c.exec) << c.exe;
}

TEST(DesktopEntry, TheEntryIsHiddenAndHandlesOnlyTheScheme) {
  EXPECT_EQ(url_scheme_desktop_entry("pelk", "/opt/pelk/pelk", "pelk"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=pelk\n"
            "Exec=\"/opt/pelk/pelk\" %u\n"
            "MimeType=x-scheme-handler/pelk;\n"
            "NoDisplay=true\n"
            "Terminal=false\n");
}

TEST(DesktopEntry, NoEntryWhenAPartCouldAddLinesOfItsOwn) {
  EXPECT_EQ(url_scheme_desktop_entry("pelk", "/opt/a\nb", "pelk"), std::nullopt);
  EXPECT_EQ(url_scheme_desktop_entry("pe\nlk", "/opt/pelk", "pelk"), std::nullopt);
  EXPECT_EQ(url_scheme_desktop_entry("", "/opt/pelk", "pelk"), std::nullopt);
  EXPECT_EQ(url_scheme_desktop_entry("pelk", "/opt/pelk", "pe\nlk"), std::nullopt);
}

}  // namespace
}  // namespace pelk::platform
