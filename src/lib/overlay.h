#pragma once
// The small always-on-top window that shows who is speaking while a game has the focus.

#include "framework/context.h"

namespace pelk {

inline constexpr char kOverlayLabel[] = "overlay";

framework::WindowConfig overlay_window_config();

}  // namespace pelk
