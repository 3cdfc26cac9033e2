/*
 * Shows a notification under the product name, escaping the body only where the platform reads
 * markup, so that "<b>" appears as typed.
 */
#include "framework/notification.h"

#include "framework/app.h"
#include "platform/platform.h"

namespace pelk::framework {

std::optional<std::string> show_notification(App& app, const std::string& title,
                                             const std::string& body) {
  const std::string shown = platform::notification_body_markup() ? markup_escaped(body) : body;
  return platform::show_notification(app.context().config.product_name, title, shown);
}

}  // namespace pelk::framework
