#include "framework/notification.h"

#include "framework/app.h"
#include "platform/platform.h"

namespace pelk::framework {

std::optional<std::string> show_notification(App& app, const std::string& title,
                                             const std::string& body) {
  return platform::show_notification(app.context().config.product_name, title, body);
}

}  // namespace pelk::framework
