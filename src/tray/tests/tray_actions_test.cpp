#include <gtest/gtest.h>

#include "tray/tray_actions.h"

namespace pelk {
namespace {

TEST(TrayActions, EachItemByWhetherThePageAnswers) {
  struct Case {
    const char* item;
    bool alive;
    bool has_main;
    TrayDecision expected;
  };
  const Case cases[] = {
      {"open", true, true, {TrayAction::OpenOrRecover, std::nullopt}},
      {"open", false, true, {TrayAction::OpenOrRecover, std::nullopt}},
      {"report", true, true, {TrayAction::ShowAndAskForReport, std::nullopt}},
      {"report", false, true, {TrayAction::Recreate, "report"}},
      {"restart", true, true, {TrayAction::Recreate, std::nullopt}},
      {"restart", false, true, {TrayAction::Recreate, "hang-recovered"}},
      {"quit", true, true, {TrayAction::CloseMainWindow, std::nullopt}},
      {"quit", true, false, {TrayAction::QuitNow, std::nullopt}},
      {"quit", false, true, {TrayAction::QuitNow, std::nullopt}},
      {"Quit", true, true, {TrayAction::Nothing, std::nullopt}},
      {"", true, true, {TrayAction::Nothing, std::nullopt}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tray_decision(c.item, c.alive, c.has_main), c.expected)
        << c.item << " alive=" << c.alive << " main=" << c.has_main;
  }
}

TEST(TrayActions, HangWording) {
  EXPECT_STREQ(tray_hang_texts(true).tooltip, "pelk не отвечает");
  EXPECT_STREQ(tray_hang_texts(true).report_item, "pelk не отвечает — перезапустить и сообщить");
  EXPECT_STREQ(tray_hang_texts(false).tooltip, "pelk");
  EXPECT_STREQ(tray_hang_texts(false).report_item, "Сообщить о проблеме");
}

}  // namespace
}  // namespace pelk
