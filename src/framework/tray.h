#pragma once
// A tray icon with a menu of plain items. The menu opens with the right
// button; a left click has its own handler.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSystemTrayIcon;
class QMenu;

namespace pelk::framework {

struct TrayItem {
  std::string id;  // empty: a separator
  std::string text;
};

class Tray {
 public:
  using MenuHandler = std::function<void(const std::string& id)>;
  using ClickHandler = std::function<void()>;

  // Throws std::runtime_error with the reason when no tray can be shown.
  Tray(const std::string& tooltip, const std::vector<TrayItem>& items, MenuHandler on_menu,
       ClickHandler on_left_click);
  ~Tray();

  void set_tooltip(const std::string& text);
  void set_item_text(const std::string& id, const std::string& text);

 private:
  QSystemTrayIcon* icon_;
  QMenu* menu_;
};

}  // namespace pelk::framework
