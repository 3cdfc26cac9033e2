#pragma once
// Window-geometry persistence: windows come back where the user left them.

#include <nlohmann/json.hpp>

#include "framework/app.h"

namespace pelk::framework {

// What the facility keeps; combined in the "stateFlags" setting.
inline constexpr int kStateSize = 1;
inline constexpr int kStatePosition = 2;
inline constexpr int kStateMaximized = 4;

// settings: "stateFlags" (which of the above), "denylist" (labels never
// restored or saved), "filename" (in the roaming application-data folder
// under the application identifier).
Facility window_state_facility(const nlohmann::json& settings);

}  // namespace pelk::framework
