/*
 * Turns link text into a Url whose parts are already in serialized form, and joins such parts into
 * one string again. parse_url cleans the text, takes the scheme, cuts off fragment and query, and
 * only then reads authority and path, because a slash or @ behind ? or # belongs to neither.
 * Special schemes, those in the table, take a backslash for a slash and, except for file, need a
 * host. Percent-encoding happens during parsing, so href() does none. A failure at any step gives
 * nullopt and no partial result.
 */
#include "lib/links/url.h"

#include <array>
#include <vector>

namespace pelk {
namespace {

// Each scheme with its default port, which parse_authority leaves out of the result. The -1 of
// file equals no port that can be read.
constexpr std::array<std::pair<std::string_view, int>, 6> kSpecialSchemes = {{
    {"ftp", 21},
    {"file", -1},
    {"http", 80},
    {"https", 443},
    {"ws", 80},
    {"wss", 443},
}};

const std::pair<std::string_view, int>* special_scheme(std::string_view scheme) {
  for (const auto& entry : kSpecialSchemes) {
    if (entry.first == scheme) return &entry;
  }
  return nullptr;
}

bool is_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool in_set(unsigned char c, EncodeSet set) {
  // Controls, DEL and every byte of a non-ASCII character are encoded in all sets. No set holds %,
  // so an escape already in the link stays as it is and is not encoded twice.
  if (c <= 0x1F || c > 0x7E) return true;
  const auto any_of = [c](std::string_view chars) {
    return chars.find(static_cast<char>(c)) != std::string_view::npos;
  };
  switch (set) {
    case EncodeSet::C0Control:
      return false;
    case EncodeSet::Fragment:
      return any_of(" \"<>`");
    case EncodeSet::Query:
      return any_of(" \"#<>");
    case EncodeSet::SpecialQuery:
      return any_of(" \"#<>'");
    case EncodeSet::Path:
      return any_of(" \"#<>?^`{}");
    case EncodeSet::Userinfo:
      return any_of(" \"#<>?^`{}/:;=@[\\]|");
  }
  return false;
}

// Leading and trailing controls and spaces go; tabs and newlines go everywhere.
std::string clean_input(std::string_view input) {
  while (!input.empty() && static_cast<unsigned char>(input.front()) <= 0x20)
    input.remove_prefix(1);
  while (!input.empty() && static_cast<unsigned char>(input.back()) <= 0x20) input.remove_suffix(1);
  std::string out;
  for (char c : input) {
    if (c != '\t' && c != '\n' && c != '\r') out.push_back(c);
  }
  return out;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

bool is_single_dot(std::string_view s) {
  const auto l = lowered(s);
  // The segment is already encoded at this point, but a written %2E is still there, so escaped
  // dots count as dots.
  return l == "." || l == "%2e";
}

bool is_double_dot(std::string_view s) {
  const auto l = lowered(s);
  return l == ".." || l == ".%2e" || l == "%2e." || l == "%2e%2e";
}

// Segments separated by "/" (and "\" for special schemes), each encoded, with
// "." and ".." resolved as a browser does.
std::string parse_path(std::string_view text, bool special) {
  // The first separator only opens the path; left in, it would add an empty segment.
  if (!text.empty() && (text.front() == '/' || (special && text.front() == '\\'))) {
    text.remove_prefix(1);
  }
  std::vector<std::string> segments;
  for (;;) {
    const auto end = special ? text.find_first_of("/\\") : text.find('/');
    const bool last = end == std::string_view::npos;
    std::string segment;
    percent_encode_into(segment, text.substr(0, end), EncodeSet::Path);
    // A ".." at the root has nothing to remove and is dropped. A dot segment at the end leaves a
    // trailing slash: /b/../c/. becomes /c/.
    if (is_double_dot(segment)) {
      if (!segments.empty()) segments.pop_back();
      if (last) segments.emplace_back();
    } else if (is_single_dot(segment)) {
      if (last) segments.emplace_back();
    } else {
      segments.push_back(std::move(segment));
    }
    if (last) break;
    text.remove_prefix(end + 1);
  }
  // The last pass always leaves a segment, so even empty text gives "/".
  std::string path;
  for (const auto& segment : segments) path += "/" + segment;
  return path;
}

// "user:pass@host:port" of a link with an authority.
bool parse_authority(std::string_view authority, bool special, Url& url) {
  // The last @ ends the credentials; earlier ones are encoded, so a@b@host has the user name
  // a%40b.
  const auto at = authority.rfind('@');
  if (at != std::string_view::npos) {
    const auto credentials = authority.substr(0, at);
    const auto colon = credentials.find(':');
    percent_encode_into(url.username, credentials.substr(0, colon), EncodeSet::Userinfo);
    if (colon != std::string_view::npos) {
      percent_encode_into(url.password, credentials.substr(colon + 1), EncodeSet::Userinfo);
    }
    authority.remove_prefix(at + 1);
  }
  // The port's colon is the last one outside brackets.
  std::size_t colon = std::string_view::npos;
  // Colons inside brackets belong to an IPv6 address, so [::1]:8080 splits before 8080. The scan
  // stops at the first colon outside them; a second one then fails the digit test below.
  bool in_brackets = false;
  for (std::size_t i = 0; i < authority.size(); ++i) {
    if (authority[i] == '[') in_brackets = true;
    if (authority[i] == ']') in_brackets = false;
    if (authority[i] == ':' && !in_brackets) {
      colon = i;
      break;
    }
  }
  const auto host_text = authority.substr(0, colon);
  if (host_text.empty()) {
    if (special || at != std::string_view::npos || colon != std::string_view::npos) return false;
    url.host = "";
  } else {
    url.host = special ? parse_host(host_text) : parse_opaque_host(host_text);
    if (!url.host) return false;
  }
  if (colon != std::string_view::npos) {
    const auto port = authority.substr(colon + 1);
    long value = 0;
    for (char c : port) {
      if (!is_digit(c)) return false;
      value = value * 10 + (c - '0');
      // Tested after each digit, so a long run of digits cannot overflow value.
      if (value > 65535) return false;
    }
    const auto* known = special_scheme(url.scheme);
    if (!port.empty() && !(known && known->second == value)) url.port = static_cast<int>(value);
  }
  return true;
}

}  // namespace

void percent_encode_into(std::string& out, std::string_view text, EncodeSet set) {
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (in_set(c, set)) {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
}

std::optional<Url> parse_url(std::string_view raw) {
  const std::string input = clean_input(raw);
  std::string_view rest = input;
  if (rest.empty() || !is_alpha(rest.front())) return std::nullopt;
  const auto colon = rest.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  Url url;
  for (char c : rest.substr(0, colon)) {
    if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  url.scheme = lowered(rest.substr(0, colon));
  rest.remove_prefix(colon + 1);
  const bool special = special_scheme(url.scheme) != nullptr;
  const bool file = url.scheme == "file";

  // Fragment and query first: neither may hold the other's separator.
  if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
    // Set even when nothing follows, so that href() keeps a bare #. A ? behind the # stays in the
    // fragment.
    url.fragment.emplace();
    percent_encode_into(*url.fragment, rest.substr(hash + 1), EncodeSet::Fragment);
    rest = rest.substr(0, hash);
  }
  if (const auto question = rest.find('?'); question != std::string_view::npos) {
    url.query.emplace();
    percent_encode_into(*url.query, rest.substr(question + 1),
                        special ? EncodeSet::SpecialQuery : EncodeSet::Query);
    rest = rest.substr(0, question);
  }

  const auto is_slash = [special](char c) { return c == '/' || (special && c == '\\'); };
  if (special && !file) {
    // Any number of slashes may stand between the scheme and the host.
    while (!rest.empty() && is_slash(rest.front())) rest.remove_prefix(1);
    const auto end = rest.find_first_of("/\\");
    if (!parse_authority(rest.substr(0, end), true, url)) return std::nullopt;
    url.path = parse_path(end == std::string_view::npos ? "" : rest.substr(end), true);
    return url;
  }
  if (rest.size() >= 2 && is_slash(rest[0]) && is_slash(rest[1])) {
    rest.remove_prefix(2);
    const auto end = special ? rest.find_first_of("/\\") : rest.find('/');
    const auto authority = rest.substr(0, end);
    if (file) {
      url.host = "";
      if (!authority.empty()) {
        // A file link has no credentials or port: parse_host refuses @ and any colon outside
        // brackets.
        auto host = parse_host(authority);
        if (!host) return std::nullopt;
        if (*host != "localhost") url.host = *host;
      }
    } else if (!parse_authority(authority, false, url)) {
      return std::nullopt;
    }
    rest = end == std::string_view::npos ? "" : rest.substr(end);
    if (file || !rest.empty()) url.path = parse_path(rest, special);
    return url;
  }
  if (file) {
    url.host = "";
    url.path = parse_path(rest, true);
  } else if (!rest.empty() && rest.front() == '/') {
    url.path = parse_path(rest, false);
  } else {
    // Dot segments are left alone, and only controls, DEL and non-ASCII bytes are encoded.
    percent_encode_into(url.path, rest, EncodeSet::C0Control);  // an opaque path
  }
  return url;
}

std::string Url::href() const {
  std::string out = scheme + ":";
  if (host) {
    out += "//";
    // An empty password takes its colon with it: user:@host is written user@host.
    if (!username.empty() || !password.empty()) {
      out += username;
      if (!password.empty()) out += ":" + password;
      out += "@";
    }
    out += *host;
    if (port) out += ":" + std::to_string(*port);
  } else if (path.size() >= 2 && path[0] == '/' && path[1] == '/') {
    out += "/.";
  }
  out += path;
  if (query) out += "?" + *query;
  if (fragment) out += "#" + *fragment;
  return out;
}

}  // namespace pelk
