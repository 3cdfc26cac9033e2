#pragma once
// Desktop notifications in the application's name: the platform layer shows
// them the system's way.

#include <optional>
#include <string>

namespace pelk::framework {

class App;

// Shows a notification with only a title and a body; nullopt when it was
// shown, else the notification service's own error text.
std::optional<std::string> show_notification(App& app, const std::string& title,
                                             const std::string& body);

}  // namespace pelk::framework
