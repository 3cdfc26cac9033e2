#pragma once

#include <string>
#include <vector>

#include "framework/app.h"

namespace pelk {

// Registers the link scheme with the system and listens for links.
void register_deep_links(framework::App& app);

// The links this process holds (those it was started with), normalized, in
// their order; empty when there are none or the facility cannot tell.
std::vector<std::string> held_deep_links(framework::App& app);

}  // namespace pelk
