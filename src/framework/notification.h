#pragma once
// Desktop notifications in the application's name: the platform layer shows
// them the system's way.

#include <optional>
#include <string>
#include <string_view>

namespace pelk::framework {

class App;

// A notification service that reads markup in the body would take a name
// such as "<b>Клуб</b> & co" for formatting: such a body goes out with &, <
// and > written as entities.
inline std::string markup_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Shows a notification with only a title and a body; nullopt when it was
// shown, else the notification service's own error text.
std::optional<std::string> show_notification(App& app, const std::string& title,
                                             const std::string& body);

}  // namespace pelk::framework
