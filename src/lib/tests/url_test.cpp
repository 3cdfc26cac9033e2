#include <gtest/gtest.h>

#include "lib/links/url.h"

namespace pelk {
namespace {

// Inputs and the serialization the URL Standard gives them (as browsers do);
// nullopt where the Standard's parser fails.
TEST(ParseUrl, SerializesAsTheUrlStandard) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"https://example.com", "https://example.com/"},
      {"HTTPS://EXAMPLE.COM/Path", "https://example.com/Path"},
      {"  \t https://example.com/ \n", "https://example.com/"},
      {"\x01https://example.com/\x1f", "https://example.com/"},
      {"ht\ttp://exa\nmple.com/p\rath", "http://example.com/path"},
      {"https://example.com/a b", "https://example.com/a%20b"},
      {"https://example.com/\"<>`{}^", "https://example.com/%22%3C%3E%60%7B%7D%5E"},
      {"https://example.com/?q=a b'\"", "https://example.com/?q=a%20b%27%22"},
      {"https://example.com/#a b`", "https://example.com/#a%20b%60"},
      {"https://example.com/п", "https://example.com/%D0%BF"},
      {"https://example.com/%zz%41", "https://example.com/%zz%41"},
      {"http:example.com/", "http://example.com/"},
      {"http:\\\\example.com\\a\\b", "http://example.com/a/b"},
      {"https:///example.com", "https://example.com/"},
      {"https://example.com:443/", "https://example.com/"},
      {"http://example.com:80/", "http://example.com/"},
      {"https://example.com:80/", "https://example.com:80/"},
      {"https://example.com:/", "https://example.com/"},
      {"https://example.com:0099", "https://example.com:99/"},
      {"https://example.com:65536/", std::nullopt},
      {"https://example.com:8a/", std::nullopt},
      {"https://example.com/a/./b/../c", "https://example.com/a/c"},
      {"https://example.com/a/%2e%2E/b/.%2e/", "https://example.com/"},
      {"https://example.com/../../x", "https://example.com/x"},
      {"https://example.com/a/..", "https://example.com/"},
      {"https://example.com/a/.", "https://example.com/a/"},
      {"https://user:pa ss@example.com/", "https://user:pa%20ss@example.com/"},
      {"https://a@b@example.com/", "https://a%40b@example.com/"},
      {"https://@example.com/", "https://example.com/"},
      {"https://user@/", std::nullopt},
      {"https:///", std::nullopt},
      {"https://", std::nullopt},
      {"https://ex%61mple.com/", "https://example.com/"},
      {"https://exa mple.com/", std::nullopt},
      {"https://exa<mple.com/", std::nullopt},
      {"https://exa%25mple.com/", std::nullopt},
      {"https://example.com./", "https://example.com./"},
      {"https://ПРИМЕР.рф/", "https://xn--e1afmkfd.xn--p1ai/"},
      {"https://faß.ExAmPlE/", "https://xn--fa-hia.example/"},
      {"https://%CF%80.example.com/", "https://xn--1xa.example.com/"},
      {"https://xn--/", std::nullopt},
      {"https://xn--a.com/", std::nullopt},
      {"https://a\xE2\x80\x8D"
       "b.com/",
       std::nullopt},
      {"http://0x7F.1/", "http://127.0.0.1/"},
      {"http://127.1/", "http://127.0.0.1/"},
      {"http://0177.0.0.1/", "http://127.0.0.1/"},
      {"http://2130706433/", "http://127.0.0.1/"},
      {"http://1.2.3.4./", "http://1.2.3.4/"},
      {"http://1.2.3.4.5/", std::nullopt},
      {"http://256.0.0.1/", std::nullopt},
      {"http://4294967296/", std::nullopt},
      {"http://1.2.3.09/", std::nullopt},
      {"http://0x/", "http://0.0.0.0/"},
      {"http://foo.0x/", std::nullopt},
      {"http://foo.09/", std::nullopt},
      {"http://1.2.foo/", "http://1.2.foo/"},
      {"http://[::1]:80/", "http://[::1]/"},
      {"http://[1:0::]/", "http://[1::]/"},
      {"http://[0:0:0:0:0:0:0:1]/", "http://[::1]/"},
      {"http://[1:0:0:2:0:0:0:3]/", "http://[1:0:0:2::3]/"},
      {"http://[::ffff:192.168.0.1]/", "http://[::ffff:c0a8:1]/"},
      {"http://[ABCD::]/", "http://[abcd::]/"},
      {"http://[1:2:3:4:5:6:7:8:9]/", std::nullopt},
      {"http://[1::2::3]/", std::nullopt},
      {"http://[::1/", std::nullopt},
      {"http://[::1.2.3]/", std::nullopt},
      {"http://[::01.2.3.4]/", std::nullopt},
      {"ftp://example.com:21/", "ftp://example.com/"},
      {"wss://example.com:443/", "wss://example.com/"},
      {"example.com", std::nullopt},
      {"//example.com/", std::nullopt},
      {"/path", std::nullopt},
      {"", std::nullopt},
      {"1http://example.com/", std::nullopt},
      {"ht tp://example.com/", std::nullopt},
      {"javascript:alert(1)", "javascript:alert(1)"},
      {"mailto:someone@example.com", "mailto:someone@example.com"},
      {"file:///etc/passwd", "file:///etc/passwd"},
      {"data:text/html,<b>", "data:text/html,<b>"},
      {"foo://host:8080/p", "foo://host:8080/p"},
      {"foo://ho st/", std::nullopt},
      {"foo://host:x/", std::nullopt},
  };
  for (const auto& [input, expected] : cases) {
    auto url = parse_url(input);
    EXPECT_EQ(url ? std::optional<std::string>(url->href()) : std::nullopt, expected) << input;
  }
}

TEST(ParseUrl, KeepsTheParts) {
  auto url = parse_url("HTTPS://u:p@Example.COM:8443/a?b#c");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme, "https");
  EXPECT_EQ(url->username, "u");
  EXPECT_EQ(url->password, "p");
  EXPECT_EQ(url->host, "example.com");
  EXPECT_EQ(url->port, 8443);
  EXPECT_EQ(url->path, "/a");
  EXPECT_EQ(url->query, "b");
  EXPECT_EQ(url->fragment, "c");
  auto opaque = parse_url("javascript:alert(1)");
  ASSERT_TRUE(opaque);
  EXPECT_EQ(opaque->host, std::nullopt);
}

}  // namespace
}  // namespace pelk
