#pragma once
// What the shipped client and the desktop tests' build differ in. The shipped
// client takes its update trust from its configuration alone and knows no
// command beyond its fixed set; only a build made with the CMake option
// PELK_TEST_HOOKS links the test variant, whose hooks let the desktop tests
// trust their own key and certificate and stall the main thread.

#include "framework/app.h"
#include "updates/updater_settings.h"

namespace pelk {

// True when the call was a test hook and has been answered; never in the shipped client.
bool handle_test_hook(framework::App& app, framework::CommandCall& call);

// The key that verifies releases and the certificates the updater trusts.
UpdaterSettings app_updater_settings(const framework::App& app);

}  // namespace pelk
