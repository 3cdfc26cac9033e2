/*
 * Tests links and identifiers as text and touches nothing outside. check_open_link parses a link
 * and gives back its normalized form, whereas is_steam_login_link and is_steam_id judge the text
 * exactly as given. The sign-in test decodes UTF-8 itself, so that it compares characters and not
 * bytes.
 */
#include "lib/links/link_checks.h"

#include <cstdint>

#include "lib/links/url.h"

namespace pelk {
namespace {

constexpr std::size_t kMaxLinkBytes = 2048;

bool is_white_space(std::uint32_t c) {
  // Takes code points, not bytes: 0xA0 is also the second byte of the Cyrillic letter U+0420,
  // which is no white space.
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The next code point of UTF-8 text, or nullopt for a malformed sequence.
std::optional<std::uint32_t> next_code_point(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte's top bits give the length, so the text must not be empty. A stray continuation
  // byte gives 0 and is refused.
  const std::size_t length = lead < 0x80         ? 1
                             : (lead >> 5) == 6  ? 2
                             : (lead >> 4) == 14 ? 3
                             : (lead >> 3) == 30 ? 4
                                                 : 0;
  if (length == 0 || text.size() < length) return std::nullopt;
  // The mask strips the length bits. For the bytes C2 A0 it leaves 2, and 2 << 6 | 0x20 makes
  // 0xA0, the no-break space.
  std::uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next >> 6) != 2) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  text.remove_prefix(length);
  return c;
}

}  // namespace

LinkCheck check_open_link(std::string_view url) {
  auto parsed = parse_url(url);
  if (!parsed) return {std::nullopt, "неверная ссылка"};
  // The limit applies to the text as given; encoding may make the returned link longer.
  if ((parsed->scheme != "http" && parsed->scheme != "https") || !parsed->host ||
      url.size() > kMaxLinkBytes) {
    return {std::nullopt, "открываем только ссылки http и https"};
  }
  return {parsed->href(), ""};
}

bool is_steam_login_link(std::string_view url) {
  if (!url.starts_with(kSteamLoginPrefix)) return false;
  // Each pass removes one whole character, so the loop ends.
  while (!url.empty()) {
    auto c = next_code_point(url);
    if (!c || is_white_space(*c) || *c == '"' || *c == '\\') return false;
  }
  return true;
}

bool is_steam_id(std::string_view steam_id) {
  // Only the form counts: leading zeros pass, a sign does not.
  if (steam_id.empty() || steam_id.size() > 20) return false;
  for (char c : steam_id) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace pelk
