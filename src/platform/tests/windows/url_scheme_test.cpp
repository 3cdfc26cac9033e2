// The link scheme's entries under HKEY_CURRENT_USER, read back from the registry.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "platform/platform.h"
#include "windows_test_support.h"

namespace pelk::platform {
namespace {

constexpr wchar_t kKey[] = L"Software\\Classes\\pelk-test-scheme";

std::optional<std::wstring> read_value(const std::wstring& key, const wchar_t* name) {
  wchar_t buffer[4096];
  DWORD bytes = sizeof buffer;
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(buffer);
}

TEST(WindowsUrlScheme, RegistersTheSchemeWithTheExecutableAndTheLinkAsItsOnlyArgument) {
  RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
  ASSERT_TRUE(register_url_scheme("pelk-test-scheme", "ru.pelk.desktop.app", "pelk"));
  const std::wstring exe = pelk::testing::own_path().wstring();
  const std::wstring key = kKey;
  EXPECT_EQ(read_value(key, nullptr), L"URL:pelk-test-scheme protocol");
  EXPECT_EQ(read_value(key, L"URL Protocol"), L"");
  EXPECT_EQ(read_value(key + L"\\DefaultIcon", nullptr), exe + L",0");
  EXPECT_EQ(read_value(key + L"\\shell\\open\\command", nullptr), L"\"" + exe + L"\" \"%1\"");
  // A second registration rewrites the same entries.
  EXPECT_TRUE(register_url_scheme("pelk-test-scheme", "ru.pelk.desktop.app", "pelk"));
  RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
}

}  // namespace
}  // namespace pelk::platform
