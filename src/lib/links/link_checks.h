#pragma once
// What each link command accepts before anything reaches the system.

#include <optional>
#include <string>
#include <string_view>

namespace pelk {

// The start every Steam sign-in link must have, byte for byte.
inline constexpr std::string_view kSteamLoginPrefix = "https://steamcommunity.com/openid/login?";

// A link the user clicked: the link to open (normalized), or the error text.
struct LinkCheck {
  std::optional<std::string> link;
  std::string error;
};
LinkCheck check_open_link(std::string_view url);

// The Steam sign-in page and nothing that could be read as more than one
// argument or as another page: no white space, quotes or backslashes.
bool is_steam_login_link(std::string_view url);

// 1 to 20 ASCII digits.
bool is_steam_id(std::string_view steam_id);

}  // namespace pelk
