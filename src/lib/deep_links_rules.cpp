/*
 * Decides whether a command line carries a link, and converts links to and from the event's JSON
 * text. Schemes are lower-cased on reading because parse_url lower-cases them too, which lets
 * recognise_deep_link compare them exactly. Settings of another shape give an empty list, and a
 * malformed payload gives nullopt.
 */
#include "lib/deep_links_rules.h"

#include <algorithm>

#include "lib/links/url.h"

namespace pelk {
namespace {

char ascii_lower(char c) {
  // Spelled out for ASCII, so the process locale has no say.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ascii_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Scheme names reach the system's registration (a registry key, a MIME type):
// nothing but what a URL scheme may hold.
bool valid_scheme(const std::string& scheme) {
  // The empty check also guards scheme[0]; digits and signs are refused only in first place.
  if (scheme.empty() || !ascii_alpha(scheme[0])) return false;
  return std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return ascii_alpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
  });
}

}  // namespace

std::vector<std::string> configured_link_schemes(const nlohmann::json& settings) {
  std::vector<std::string> schemes;
  if (!settings.is_object()) return schemes;
  const auto desktop = settings.find("desktop");
  if (desktop == settings.end() || !desktop->is_object()) return schemes;
  const auto listed = desktop->find("schemes");
  if (listed == desktop->end() || !listed->is_array()) return schemes;
  // One bad entry does not spoil the others: ["Demo", "1x", 5] gives "demo" alone. Duplicates
  // stay.
  for (const auto& item : *listed) {
    if (!item.is_string()) continue;
    std::string scheme = item.get<std::string>();
    if (!valid_scheme(scheme)) continue;
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), ascii_lower);
    schemes.push_back(std::move(scheme));
  }
  return schemes;
}

std::optional<std::string> recognise_deep_link(const std::vector<std::string>& args,
                                               const std::vector<std::string>& schemes) {
  // A link followed by a further argument is not taken.
  if (args.size() != 2) return std::nullopt;
  const auto url = parse_url(args[1]);
  if (!url) return std::nullopt;
  if (std::find(schemes.begin(), schemes.end(), url->scheme) == schemes.end()) {
    return std::nullopt;
  }
  // With the scheme demo, "Demo:Open?q=a b" comes back as "demo:Open?q=a%20b".
  return url->href();
}

std::string deep_link_payload(const std::vector<std::string>& links) {
  // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
  return nlohmann::json(links).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<std::string>> deep_link_texts(std::string_view payload) {
  // With exceptions off, broken JSON yields a discarded value, which is no array.
  const auto document = nlohmann::json::parse(payload, nullptr, false);
  if (!document.is_array()) return std::nullopt;
  std::vector<std::string> texts;
  for (const auto& item : document) {
    // A single bad item refuses the whole payload, while an empty array is a valid empty list.
    if (!item.is_string()) return std::nullopt;
    const auto url = parse_url(item.get<std::string>());
    if (!url) return std::nullopt;
    texts.push_back(url->href());
  }
  return texts;
}

}  // namespace pelk
