#include "updates/before_update_exit.h"

#include "blackbox/black_box.h"

namespace pelk {

void before_update_exit(framework::App& app) {
  auto& bb = app.state<BlackBox>();
  record(bb, "update.install");
  mark_shell_exit(bb);
}

}  // namespace pelk
