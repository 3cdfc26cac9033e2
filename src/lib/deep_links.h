#pragma once

#include "framework/app.h"

namespace pelk {

// Registers the link scheme with the system and listens for links.
void register_deep_links(framework::App& app);

}  // namespace pelk
