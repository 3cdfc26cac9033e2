#pragma once
// What a tray menu item does, by whether the page answers.

#include <optional>
#include <string>
#include <string_view>

namespace pelk {

enum class TrayAction {
  OpenOrRecover,
  ShowAndAskForReport,
  Recreate,
  CloseMainWindow,
  QuitNow,
  Nothing,
};

struct TrayDecision {
  TrayAction action;
  std::optional<std::string> intent;  // for Recreate
  bool operator==(const TrayDecision&) const = default;
};

TrayDecision tray_decision(std::string_view item, bool ui_alive, bool has_main_window);

struct TrayHangTexts {
  const char* report_item;
  const char* tooltip;
};

TrayHangTexts tray_hang_texts(bool hung);

}  // namespace pelk
