#include "lib/hooks.h"

namespace pelk {

// The hotkey and watchdog threads, the tray and deep-link registration start
// here once their parts exist.
void setup_app(framework::App&) {}

}  // namespace pelk
