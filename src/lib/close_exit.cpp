#include "blackbox/black_box.h"
#include "lib/hooks.h"

namespace pelk {

void on_main_window_event(framework::Window&, framework::WindowEvent&) {}

void on_run_event(framework::App& app, framework::RunEvent& event) {
  if (event.kind == framework::RunEventKind::Exit) mark_shell_exit(app.state<BlackBox>());
}

}  // namespace pelk
