#pragma once
// The deep-link facility: links of the client's scheme that start the program,
// held for the page and forwarded to the main window.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/app.h"

namespace pelk {

// Raised application-wide with a JSON array of link texts when a link is recognised.
inline constexpr char kNewDeepLinkEvent[] = "deep-link://new-url";

// The facility's install: keeps the schemes of the settings and takes the
// process's own arguments.
void install_deep_links(framework::App& app, const nlohmann::json& settings);

// A command line (the program's path first); a link among it becomes the one
// held link and raises the event. Does nothing without the facility.
void take_deep_link_args(framework::App& app, const std::vector<std::string>& args);

// Registers the link scheme with the system and listens for links.
void register_deep_links(framework::App& app);

// The links this process holds, normalized, in their order; empty when there
// are none or the facility is not there.
std::vector<std::string> held_deep_links(framework::App& app);

// Brings the main window forward and hands its page the links of a payload;
// a malformed payload is dropped.
void forward_deep_links(framework::App& app, const std::string& payload);

}  // namespace pelk
