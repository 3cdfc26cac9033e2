#pragma once

#include <string>
#include <string_view>

namespace pelk::framework {

// The web engine's Chromium switches as QTWEBENGINE_CHROMIUM_FLAGS gives them (words split
// by spaces), with `feature` among the enabled features: added to the last list of enabled
// features given (the one the engine keeps), or as a switch of its own. A feature already
// listed there keeps the flags as they were.
std::string with_feature_enabled(std::string_view flags, std::string_view feature);

// The same switches with `js_flag` among those the engine hands its JavaScript engine: put
// first in the last --js-flags= given (the one the engine keeps; its list is split at commas,
// and the flags are applied in order, so a flag of the caller's own, its negation say, still
// has the last word), or as a switch of its own. A flag already listed there keeps the flags
// as they were.
std::string with_js_flag(std::string_view flags, std::string_view js_flag);

}  // namespace pelk::framework
