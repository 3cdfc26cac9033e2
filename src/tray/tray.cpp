#include "tray/tray.h"

namespace pelk {

// The tray icon and its menu arrive with the watchdog's recovery actions.
void build_tray(framework::App&) {}

}  // namespace pelk
