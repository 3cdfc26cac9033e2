#include "lib/facilities.h"

namespace pelk {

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
