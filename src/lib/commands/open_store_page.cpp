#include "lib/commands/command_bodies.h"
#include "lib/links/open_in_browser.h"

namespace pelk {

CommandResult open_store_page(framework::App&, const nlohmann::json&,
                              const framework::CommandCall&) {
  const std::string link =
      std::string("ms-windows-store://pdp/?productid=") + PELK_STORE_PRODUCT_ID;
  if (open_in_browser(link)) return CommandError{"не удалось открыть Microsoft Store"};
  return nullptr;
}

}  // namespace pelk
