#include "updates/endpoints.h"

#include <algorithm>

#include "lib/links/url.h"
#include "updates/blanks.h"

namespace pelk {
namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::vector<std::string> update_endpoints(const std::vector<std::string>& api_bases) {
  std::vector<std::string> endpoints;
  for (const auto& raw : api_bases) {
    std::string_view base = trim_blanks(raw);
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    if (base.size() < 8 || !base.starts_with("https://")) continue;
    const auto url = parse_url(std::string(base) + std::string(kUpdateEndpointPath));
    if (!url) continue;
    std::string href = url->href();
    if (std::find(endpoints.begin(), endpoints.end(), href) == endpoints.end()) {
      endpoints.push_back(std::move(href));
    }
  }
  return endpoints;
}

std::string fill_endpoint(std::string url, std::string_view target, std::string_view arch,
                          std::string_view current_version) {
  const std::pair<std::string_view, std::string_view> names[] = {
      {"target", target}, {"arch", arch}, {"current_version", current_version}};
  for (const auto& [name, value] : names) {
    const std::string plain = "{{" + std::string(name) + "}}";
    const std::string encoded = "%7B%7B" + std::string(name) + "%7D%7D";
    replace_all(url, plain, value);
    replace_all(url, encoded, value);
  }
  return url;
}

}  // namespace pelk
