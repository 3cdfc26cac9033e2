#include "lib/hooks.h"

namespace pelk {

// No shell command is served yet; the framework answers every name as unknown.
bool handle_command(framework::App&, framework::CommandCall&) {
  return false;
}

}  // namespace pelk
