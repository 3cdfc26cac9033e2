/*
 * Shows a tray icon with a menu and passes menu choices and left clicks to the caller's handlers.
 * The constructor builds both parts and stores each item's id in its action, where set_item_text
 * looks for it later.
 */
#include "framework/tray.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include <stdexcept>

namespace pelk::framework {

Tray::Tray(const std::string& tooltip, const std::vector<TrayItem>& items, MenuHandler on_menu,
           ClickHandler on_left_click) {
  // This comes before anything is allocated, because the destructor does not run for a constructor
  // that throws.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    throw std::runtime_error("no system tray is available");
  }
  menu_ = new QMenu();
  for (const auto& item : items) {
    if (item.id.empty()) {
      menu_->addSeparator();
      continue;
    }
    QAction* action = menu_->addAction(QString::fromStdString(item.text));
    action->setData(QString::fromStdString(item.id));
    QObject::connect(action, &QAction::triggered, menu_, [on_menu, id = item.id] { on_menu(id); });
  }
  icon_ = new QSystemTrayIcon(QApplication::windowIcon());
  icon_->setToolTip(QString::fromStdString(tooltip));
  icon_->setContextMenu(menu_);
  QObject::connect(icon_, &QSystemTrayIcon::activated, icon_,
                   [on_left_click](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Trigger) on_left_click();
                   });
  icon_->show();
}

Tray::~Tray() {
  // The icon does not own its context menu, so both are deleted here, the icon first because it
  // refers to the menu.
  delete icon_;
  delete menu_;
}

void Tray::set_tooltip(const std::string& text) {
  icon_->setToolTip(QString::fromStdString(text));
}

void Tray::set_item_text(const std::string& id, const std::string& text) {
  for (QAction* action : menu_->actions()) {
    // An unknown id changes nothing.
    if (action->data().toString().toStdString() == id) {
      action->setText(QString::fromStdString(text));
    }
  }
}

}  // namespace pelk::framework
