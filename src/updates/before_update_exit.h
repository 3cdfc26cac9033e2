#pragma once
// What runs right before the installer takes over from this process.

#include "framework/app.h"

namespace pelk {

// The orderly-end mark ("update.install", then "shell.exit", the journal on
// disk, runtime.json gone), so the next start sees a clean end.
void before_update_exit(framework::App& app);

}  // namespace pelk
