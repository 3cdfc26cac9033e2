#include "tray/tray_actions.h"

namespace pelk {

TrayDecision tray_decision(std::string_view item, bool ui_alive, bool has_main_window) {
  if (item == "open") return {TrayAction::OpenOrRecover, std::nullopt};
  if (item == "report") {
    if (ui_alive) return {TrayAction::ShowAndAskForReport, std::nullopt};
    return {TrayAction::Recreate, "report"};
  }
  if (item == "restart") {
    if (ui_alive) return {TrayAction::Recreate, std::nullopt};
    return {TrayAction::Recreate, "hang-recovered"};
  }
  if (item == "quit") {
    // A live page gets the normal close path with its close guard.
    if (ui_alive && has_main_window) return {TrayAction::CloseMainWindow, std::nullopt};
    return {TrayAction::QuitNow, std::nullopt};
  }
  return {TrayAction::Nothing, std::nullopt};
}

TrayHangTexts tray_hang_texts(bool hung) {
  if (hung) return {"pelk не отвечает — перезапустить и сообщить", "pelk не отвечает"};
  return {"Сообщить о проблеме", "pelk"};
}

}  // namespace pelk
