#pragma once

#include <memory>

#include "blackbox/black_box.h"
#include "framework/app.h"

namespace pelk {

// Once a second: posts the main-thread beat.
void watchdog_loop(framework::App& app, std::shared_ptr<BlackBox> bb);

}  // namespace pelk
