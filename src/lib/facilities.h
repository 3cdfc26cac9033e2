#pragma once
// The framework facilities the shell registers, in their fixed order, with
// their settings.

#include "framework/app.h"
#include "framework/window_state.h"

namespace pelk {

framework::Facility deep_link_facility(const nlohmann::json& settings);
framework::Facility window_state_facility();
framework::Facility updater_facility(const nlohmann::json& settings);
framework::Facility notification_facility();

// Size, position and maximized state only.
inline constexpr int kWindowStateFlags =
    framework::kStateSize | framework::kStatePosition | framework::kStateMaximized;

}  // namespace pelk
