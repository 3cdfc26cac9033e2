#pragma once

#include <string>
#include <string_view>

namespace pelk::framework {

// The web engine's Chromium switches as QTWEBENGINE_CHROMIUM_FLAGS gives them (words split
// by spaces), with `feature` among the enabled features: added to the last list of enabled
// features given (the one the engine keeps), or as a switch of its own. A feature already
// listed there keeps the flags as they were.
std::string with_feature_enabled(std::string_view flags, std::string_view feature);

}  // namespace pelk::framework
