#pragma once

#include "framework/app.h"

namespace pelk {

void build_tray(framework::App& app);

}  // namespace pelk
