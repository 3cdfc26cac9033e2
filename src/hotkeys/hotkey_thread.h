#pragma once

#include <memory>

#include "framework/app.h"
#include "hotkeys/hotkey_state.h"

namespace pelk {

// The hotkey thread's body: reports presses and releases of the bound
// combinations as "hotkey" to the main window. Never returns.
[[noreturn]] void hotkey_poll_loop(framework::App& app, std::shared_ptr<HotkeyState> state);

}  // namespace pelk
