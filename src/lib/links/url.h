#pragma once
// Links as the page's web engine reads them (the WHATWG URL Standard), for
// deciding what the shell hands to the system: scheme and host lower-cased,
// hosts in their ASCII form, unsafe characters percent-encoded, dot segments
// resolved. Absolute links only: there is no base to resolve against.

#include <optional>
#include <string>
#include <string_view>

namespace pelk {

struct Url {
  std::string scheme;
  std::string username;
  std::string password;
  std::optional<std::string> host;  // serialized: a domain, an IPv4 address or [IPv6]
  std::optional<int> port;          // absent when it is the scheme's default
  std::string path;                 // serialized
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  std::string href() const;
};

std::optional<Url> parse_url(std::string_view input);

// Hosts of special schemes: nullopt when the text is no valid host.
std::optional<std::string> parse_host(std::string_view input);
// Hosts of other schemes: kept as written, with controls percent-encoded.
std::optional<std::string> parse_opaque_host(std::string_view input);

// Percent-encoding of the bytes the Standard's sets name.
enum class EncodeSet { C0Control, Fragment, Query, SpecialQuery, Path, Userinfo };
void percent_encode_into(std::string& out, std::string_view text, EncodeSet set);

}  // namespace pelk
