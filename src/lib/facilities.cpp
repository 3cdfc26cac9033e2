/*
 * Pairs facility names with their settings and, for deep links, with the function that installs
 * them.
 */
#include "lib/facilities.h"

#include "lib/deep_links.h"

namespace pelk {

framework::Facility deep_link_facility(const nlohmann::json& settings) {
  // The lambda keeps its own copy of the settings, so it can run after the caller's object is
  // gone.
  return {"deep-link", settings,
          [settings](framework::App& app) { install_deep_links(app, settings); }};
}

framework::Facility window_state_facility() {
  return framework::window_state_facility({{"stateFlags", kWindowStateFlags},
                                           {"denylist", {"overlay"}},
                                           {"filename", ".window-state.json"}});
}

framework::Facility updater_facility(const nlohmann::json& settings) {
  return {"updater", settings, nullptr};
}

framework::Facility notification_facility() {
  return {"notification", nlohmann::json::object(), nullptr};
}

}  // namespace pelk
