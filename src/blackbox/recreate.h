#pragma once
// Bringing the main window back: showing it, or throwing it away and building
// it again with its old geometry and a startup intent for the new page.

#include <optional>
#include <string>
#include <vector>

#include "framework/app.h"

namespace pelk {

void show_main_window(framework::App& app);

// Callable from any thread; one replacement at a time, the window work on the main thread.
void recreate_main_window(framework::App& app, std::optional<std::string> intent);

// A second start of the program handed over its command line.
void on_second_instance(framework::App& app, const std::vector<std::string>& args,
                        const std::string& cwd);

}  // namespace pelk
