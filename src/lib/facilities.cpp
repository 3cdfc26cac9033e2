#include "lib/facilities.h"

namespace pelk {

// Handing a second start's arguments to the running copy comes with the
// second-launch handling; until then each start runs on its own.
framework::Facility single_instance_facility() {
  return {"single-instance", nlohmann::json::object(), nullptr};
}

framework::Facility deep_link_facility(const nlohmann::json& settings) {
  return {"deep-link", settings, nullptr};
}

framework::Facility window_state_facility() {
  return {"window-state",
          {{"stateFlags", kWindowStateFlags},
           {"denylist", {"overlay"}},
           {"filename", ".window-state.json"}},
          nullptr};
}

framework::Facility updater_facility(const nlohmann::json& settings) {
  return {"updater", settings, nullptr};
}

framework::Facility notification_facility() {
  return {"notification", nlohmann::json::object(), nullptr};
}

}  // namespace pelk
