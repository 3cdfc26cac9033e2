#include <gtest/gtest.h>

#include "lib/links/link_checks.h"

namespace pelk {
namespace {

constexpr const char* kBadLink = "неверная ссылка";
constexpr const char* kWebOnly = "открываем только ссылки http и https";

std::string link_of_length(std::size_t bytes) {
  const std::string start = "https://example.com/";
  return start + std::string(bytes - start.size(), 'a');
}

TEST(CheckOpenLink, OpensOnlyWebLinksInTheirNormalForm) {
  struct Case {
    std::string url;
    std::optional<std::string> link;
    std::string error;
  };
  const Case cases[] = {
      {"https://example.com/a b", "https://example.com/a%20b", ""},
      {"HTTPS://EXAMPLE.COM/X", "https://example.com/X", ""},
      {"http://пример.рф", "http://xn--e1afmkfd.xn--p1ai/", ""},
      {" https://example.com/?q=1#f ", "https://example.com/?q=1#f", ""},
      {link_of_length(2048), link_of_length(2048), ""},
      {link_of_length(2049), std::nullopt, kWebOnly},
      {"example.com", std::nullopt, kBadLink},
      {"www.example.com/page", std::nullopt, kBadLink},
      {"", std::nullopt, kBadLink},
      {"https://", std::nullopt, kBadLink},
      {"https://exa mple.com/", std::nullopt, kBadLink},
      {"https://[::1", std::nullopt, kBadLink},
      {std::string(5000, 'x'), std::nullopt, kBadLink},
      {"ftp://example.com/", std::nullopt, kWebOnly},
      {"file:///etc/passwd", std::nullopt, kWebOnly},
      {"javascript:alert(1)", std::nullopt, kWebOnly},
      {"JavaScript:alert(1)", std::nullopt, kWebOnly},
      {"data:text/html,x", std::nullopt, kWebOnly},
      {"mailto:a@example.com", std::nullopt, kWebOnly},
      {"steam://open/games", std::nullopt, kWebOnly},
      {"wss://example.com/", std::nullopt, kWebOnly},
  };
  for (const auto& c : cases) {
    const LinkCheck check = check_open_link(c.url);
    EXPECT_EQ(check.link, c.link) << c.url;
    EXPECT_EQ(check.error, c.error) << c.url;
  }
}

TEST(IsSteamLoginLink, AcceptsOnlyThePrefixFollowedByNoSpaceQuoteOrBackslash) {
  const std::string prefix(kSteamLoginPrefix);
  EXPECT_EQ(prefix.size(), 40u);
  const std::string query = "openid.ns=http%3A%2F%2Fspecs.openid.net%2Fauth%2F2.0&openid.mode=x";
  EXPECT_TRUE(is_steam_login_link(prefix));
  EXPECT_TRUE(is_steam_login_link(prefix + query));
  EXPECT_TRUE(is_steam_login_link(prefix + "ü€"));
  EXPECT_FALSE(is_steam_login_link(prefix.substr(0, 39)));
  EXPECT_FALSE(is_steam_login_link(""));
  EXPECT_FALSE(is_steam_login_link("https://steamcommunity.com/openid/login"));
  EXPECT_FALSE(is_steam_login_link("HTTPS://steamcommunity.com/openid/login?" + query));
  EXPECT_FALSE(is_steam_login_link("https://steamCommunity.com/openid/login?" + query));
  EXPECT_FALSE(is_steam_login_link("https://steamcommunity.com.evil/openid/login?" + query));
  EXPECT_FALSE(is_steam_login_link(" " + prefix + query));
  const char* refused[] = {" ",      "\t",     "\n",     "\v",     "\f",     "\r",
                           "\u0085", "\u00a0", "\u1680", "\u2000", "\u200a", "\u2028",
                           "\u2029", "\u202f", "\u205f", "\u3000", "\"",     "\\"};
  for (const char* bad : refused) {
    EXPECT_FALSE(is_steam_login_link(prefix + "a" + bad + "b")) << bad;
    EXPECT_FALSE(is_steam_login_link(prefix + query + bad)) << bad;
  }
  // Neighbours of the white-space characters are allowed.
  for (const char* fine : {"\u200b", "\u2027", "\u180e", "'", "%20"}) {
    EXPECT_TRUE(is_steam_login_link(prefix + fine)) << fine;
  }
  EXPECT_FALSE(is_steam_login_link(prefix + "\xff"));
}

TEST(IsSteamId, IsOneToTwentyAsciiDigits) {
  for (const char* good : {"0", "76561198000000000", "12345678901234567890"}) {
    EXPECT_TRUE(is_steam_id(good)) << good;
  }
  for (const char* bad : {"", "123456789012345678901", "+7656", "-1", " 1", "1 ", "12a", "１２３",
                          "7656119800000000/../x", "0x10"}) {
    EXPECT_FALSE(is_steam_id(bad)) << bad;
  }
}

}  // namespace
}  // namespace pelk
