#pragma once
// The long-lived parts that setup_app starts, in its order.

#include <memory>

#include "framework/app.h"

namespace pelk {

struct BlackBox;
struct HotkeyState;

// Polls the bound key combinations: every 8 ms while any binding exists, else every 50 ms.
void hotkey_loop(framework::App& app, std::shared_ptr<HotkeyState> state);
// Once a second: posts the main-thread beat.
void watchdog_loop(framework::App& app, std::shared_ptr<BlackBox> bb);
void build_tray(framework::App& app);
void register_deep_links(framework::App& app);

}  // namespace pelk
