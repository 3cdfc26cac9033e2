#include "lib/deep_links.h"

namespace pelk {

// The system registration of the link scheme arrives with deep links.
void register_deep_links(framework::App&) {}

}  // namespace pelk
