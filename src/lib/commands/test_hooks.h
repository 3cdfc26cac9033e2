#pragma once
// Hooks that only the desktop tests switch on, through the environment
// variable PELK_TEST_HOOKS=1; without it they do not exist.

#include "framework/app.h"

namespace pelk {

// True when the call was a test hook and has been answered.
bool handle_test_hook(framework::App& app, framework::CommandCall& call);

}  // namespace pelk
