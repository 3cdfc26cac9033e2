#include "updates/before_update_exit.h"

#include "blackbox/black_box.h"

namespace pelk {

void before_update_exit(framework::App& app) {
  auto& bb = app.state<BlackBox>();
  record(bb, "update.install");
  mark_shell_exit(bb);
}

void update_hand_over_failed(framework::App& app, const std::string& error) {
  auto& bb = app.state<BlackBox>();
  clear_shell_exit_mark(bb);
  record(bb, "update.install.failed", {{"error", error}});
}

}  // namespace pelk
