#pragma once
// The desktop entry that makes the program the handler of a URL scheme on
// freedesktop systems. No system calls here.

#include <optional>
#include <string>

namespace pelk::platform {

// The Exec value that starts the program at exe with the link as its one
// argument: the path quoted by the Desktop Entry rules (", `, $ and \
// escaped inside the quotes, % doubled, then the value's own backslash
// escape). nullopt for a path with control characters, which could end the
// line and add keys of their own.
std::optional<std::string> desktop_exec_value(const std::string& exe);

// The whole entry: hidden from menus, handling x-scheme-handler/<scheme>.
// nullopt when the path or the name cannot be written safely.
std::optional<std::string> url_scheme_desktop_entry(const std::string& name, const std::string& exe,
                                                    const std::string& scheme);

}  // namespace pelk::platform
