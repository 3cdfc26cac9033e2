#pragma once
// The hooks the shell installs in the framework.

#include "framework/app.h"

namespace pelk {

void setup_app(framework::App& app);
bool handle_command(framework::App& app, framework::CommandCall& call);
void on_main_window_event(framework::Window& window, framework::WindowEvent& event);
void on_run_event(framework::App& app, framework::RunEvent& event);

// Keeps the Alt key alone from putting the window into menu mode.
void disable_alt_menu(framework::Window& window);

}  // namespace pelk
