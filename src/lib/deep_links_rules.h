#pragma once
// Which process arguments are a link for the client, and the text forms links
// travel in between the facility, the shell and the page. No Qt here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pelk {

// The schemes of the deep-link settings ({"desktop": {"schemes": [...]}}),
// lower-cased; names that are no valid URL scheme are left out.
std::vector<std::string> configured_link_schemes(const nlohmann::json& settings);

// args as the process got them, its own path first. A link is exactly one
// argument after the path that parses as an absolute URL of one of the
// schemes; it comes back serialized.
std::optional<std::string> recognise_deep_link(const std::vector<std::string>& args,
                                               const std::vector<std::string>& schemes);

// The payload of the facility's event: a JSON array of link texts.
std::string deep_link_payload(const std::vector<std::string>& links);
// Reads such a payload back: every item a text that parses as a URL, each
// serialized; nullopt for anything else.
std::optional<std::vector<std::string>> deep_link_texts(std::string_view payload);

}  // namespace pelk
