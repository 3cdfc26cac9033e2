/*
 * Checks by table that markup_escaped turns angle brackets and ampersands into entities and leaves
 * quotes and other text alone.
 */
#include <gtest/gtest.h>

#include "framework/notification.h"

namespace pelk::framework {
namespace {

TEST(NotificationMarkup, EscapesWhatMarkupReadsAndKeepsTheRest) {
  // Text that already looks like an entity is escaped again.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Тренировка", "Тренировка"},
      {"<b>Клуб</b> & co", "&lt;b&gt;Клуб&lt;/b&gt; &amp; co"},
      {"&amp;", "&amp;amp;"},
      {"\"кавычки\" и 'апостроф'", "\"кавычки\" и 'апостроф'"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(markup_escaped(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace pelk::framework
