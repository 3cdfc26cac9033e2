#pragma once
// The application context handed to the framework: configuration, package
// information, default icon, embedded files and the window permission table.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/assets.h"

namespace pelk::framework {

struct WindowConfig {
  std::string label;
  std::string url;  // a key of the embedded set without the leading "/"
  std::string title;
  int width = 800;
  int height = 600;
  std::optional<int> min_width, min_height;
  std::optional<int> x, y;
  bool decorations = true;
  bool drag_drop_handler = true;
  bool resizable = true;
  bool always_on_top = false;
  bool skip_taskbar = false;
  bool focus = true;
  bool visible = true;
  bool maximized = false;
};

struct AppConfig {
  std::string product_name;
  std::string main_binary_name;
  std::string version;
  std::string identifier;
  std::vector<WindowConfig> windows;
  nlohmann::json plugins;  // facility name -> settings
  std::vector<std::string> bundle_icons;
};

struct PackageInfo {
  std::string name;
  std::string version;
  std::string authors;
  std::string description;
  std::string crate_name;
};

struct Icon {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Framework commands a page may call: "plugin:<facility>|<command>" for the
// listed window labels, from pages of the local origin only.
struct PermissionTable {
  std::set<std::string> allowed;
  std::set<std::string> windows;
  bool allows(const std::string& command, const std::string& window_label,
              bool local_origin) const {
    return local_origin && windows.count(window_label) > 0 && allowed.count(command) > 0;
  }
};

struct Context {
  AppConfig config;
  PackageInfo package;
  std::optional<Icon> default_icon;
  Assets assets;
  PermissionTable permissions;
};

}  // namespace pelk::framework
