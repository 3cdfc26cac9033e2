#include "lib/deep_links.h"

namespace pelk {

// The system registration of the link scheme arrives with deep links.
void register_deep_links(framework::App&) {}

// Until the link facility exists no process holds a link.
std::vector<std::string> held_deep_links(framework::App&) {
  return {};
}

}  // namespace pelk
