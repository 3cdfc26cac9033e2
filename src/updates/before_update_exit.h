#pragma once
// What runs right before the installer takes over from this process.

#include "framework/app.h"

namespace pelk {

// The orderly-end mark ("update.install", then "shell.exit", the journal on
// disk, runtime.json gone), so the next start sees a clean end.
void before_update_exit(framework::App& app);

// The installer did not start and this process runs on: the mark is taken back,
// so the heartbeat file is written again, and the failure is journaled.
void update_hand_over_failed(framework::App& app, const std::string& error);

}  // namespace pelk
