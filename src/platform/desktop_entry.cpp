#include "platform/desktop_entry.h"

#include <algorithm>

namespace pelk::platform {
namespace {

bool has_control_characters(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

}  // namespace

std::optional<std::string> desktop_exec_value(const std::string& exe) {
  if (exe.empty() || has_control_characters(exe)) return std::nullopt;
  std::string quoted = "\"";
  for (char c : exe) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  for (char c : quoted) {
    if (c == '%')
      value += "%%";
    else if (c == '\\')
      value += "\\\\";
    else
      value += c;
  }
  return value + " %u";
}

std::optional<std::string> url_scheme_desktop_entry(const std::string& name, const std::string& exe,
                                                    const std::string& scheme) {
  const auto exec = desktop_exec_value(exe);
  if (!exec || name.empty() || has_control_characters(name) || has_control_characters(scheme)) {
    return std::nullopt;
  }
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         name +
         "\n"
         "Exec=" +
         *exec +
         "\n"
         "MimeType=x-scheme-handler/" +
         scheme +
         ";\n"
         "NoDisplay=true\n"
         "Terminal=false\n";
}

}  // namespace pelk::platform
