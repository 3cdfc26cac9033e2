#pragma once
// Starting a program that is never our child to wait for (Linux side).

#include <optional>
#include <string>
#include <vector>

namespace pelk::platform {

// "text (os error N)", as the system reports a failed call.
std::string os_error_text(int code);

// Runs program (a full path) with args in a session of its own and does not
// wait for it: an intermediate child starts it and ends at once, and a pipe
// closed by exec tells whether it really started. nullopt once it started,
// else the system's text.
std::optional<std::string> start_detached(const std::string& program,
                                          const std::vector<std::string>& args);

}  // namespace pelk::platform
