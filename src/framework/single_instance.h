#pragma once
// One running copy per user: a second start hands its arguments and working
// folder to the running copy over a local socket and ends.

#include <functional>
#include <string>
#include <vector>

#include "framework/app.h"

namespace pelk::framework {

using SecondInstanceCallback =
    std::function<void(App& app, const std::vector<std::string>& args, const std::string& cwd)>;

// handed_over runs in the second copy once the running copy took its command
// line, right before the second copy ends.
Facility single_instance(SecondInstanceCallback on_second_instance,
                         std::function<void()> handed_over);

// Stops taking second starts and answers what takes them again: a copy that
// starts its own successor (an update) must not have it hand over to itself.
// Main thread only.
std::function<void()> stop_single_instance();

}  // namespace pelk::framework
