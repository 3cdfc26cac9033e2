/*
 * Leaves the opening to the platform layer and puts the user's wording before its error.
 */
#include "lib/links/open_in_browser.h"

#include "platform/platform.h"

namespace pelk {

std::optional<std::string> open_in_browser(const std::string& url) {
  if (auto error = platform::open_url(url)) return "не удалось открыть браузер: " + *error;
  return std::nullopt;
}

}  // namespace pelk
