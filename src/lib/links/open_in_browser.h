#pragma once

#include <optional>
#include <string>

namespace pelk {

// Hands the link to the system's URL handler; nullopt once the handler has
// started, else "не удалось открыть браузер: {error}".
std::optional<std::string> open_in_browser(const std::string& url);

}  // namespace pelk
