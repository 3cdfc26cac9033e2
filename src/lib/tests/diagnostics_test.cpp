#include <gtest/gtest.h>

#include "lib/commands/diagnostics.h"

namespace pelk {
namespace {

TEST(Diagnostics, ArchiveNamesAreFilteredToSafeZipNames) {
  const std::pair<std::optional<std::string>, const char*> cases[] = {
      {std::nullopt, "voice-diag.zip"},
      {"", "voice-diag.zip"},
      {"report-2026-12-16.zip", "report-2026-12-16.zip"},
      {"../../report.zip", "report.zip"},
      {"..\\..\\evil.zip", "evil.zip"},
      {"/etc/cron.d/x.zip", "etccron.dx.zip"},
      {"report.ZIP", "voice-diag.zip"},
      {"report.zip.exe", "voice-diag.zip"},
      {"отчёт.zip", "voice-diag.zip"},
      {"a b\tc.zip", "abc.zip"},
      {".zip", "voice-diag.zip"},
      {"...zip", "voice-diag.zip"},
      {"x.zip", "x.zip"},
      {"bad\nname.zip", "voice-diag.zip"},
  };
  for (const auto& [header, expected] : cases) {
    EXPECT_EQ(archive_file_name(header), expected) << header.value_or("<none>");
  }
}

TEST(Diagnostics, SanitizingKeepsOnlyPlainCharacters) {
  EXPECT_EQ(sanitize_file_name("A-z_0.9 !@#$%^&*()/\\:яё"), "A-z_0.9");
}

}  // namespace
}  // namespace pelk
