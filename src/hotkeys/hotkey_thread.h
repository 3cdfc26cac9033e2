#pragma once

#include <memory>

#include "framework/app.h"
#include "hotkeys/hotkey_state.h"

namespace pelk {

// Polls the bound key combinations: every 8 ms while any binding exists, else every 50 ms.
void hotkey_loop(framework::App& app, std::shared_ptr<HotkeyState> state);

}  // namespace pelk
