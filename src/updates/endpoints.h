#pragma once
// The update endpoints made from the page's API bases, and the request URL of
// one endpoint for this build.

#include <string>
#include <string_view>
#include <vector>

namespace pelk {

inline constexpr std::string_view kUpdateEndpointPath =
    "/api/client/updates/{{target}}-{{arch}}/{{current_version}}";

// In the order of the bases: blanks and trailing slashes removed, only
// "https://" bases, each parsed as a URL and kept once.
std::vector<std::string> update_endpoints(const std::vector<std::string>& api_bases);

// Fills the placeholders, written plainly or percent-encoded as a parsed URL carries them.
std::string fill_endpoint(std::string url, std::string_view target, std::string_view arch,
                          std::string_view current_version);

}  // namespace pelk
