/*
 * Checks how saved window boxes are read from JSON, written back and fitted to the screens
 * present. Tables of titled cases feed parse_window_boxes and fit_saved_box, and a round trip ties
 * the writer to the reader.
 */
#include <gtest/gtest.h>

#include "framework/window_state_file.h"

namespace pelk::framework {

// GoogleTest finds this printer through the namespace of its argument, so it has to stay outside
// the unnamed namespace below.
void PrintTo(const SavedWindowBox& box, std::ostream* out) {
  *out << "{" << box.x << ", " << box.y << ", " << box.width << " x " << box.height
       << (box.maximized ? ", maximized}" : "}");
}

namespace {

struct ParseCase {
  const char* title;
  const char* text;
  SavedWindowBoxes boxes;
};

TEST(WindowStateFile, OnlyCompleteBoxesOfTheRightTypesAreRead) {
  const SavedWindowBox box{10, -20, 1000, 700, true};
  // One wrong or missing value drops the whole entry but not its neighbours, and text that is no
  // JSON object gives an empty map. The value 4294967296 is 2 to the power of 32: cut down to 32
  // bits it would turn into 0 and pass for a real position.
  const ParseCase cases[] = {
      {"a whole file",
       R"({"main": {"x": 10, "y": -20, "width": 1000, "height": 700, "maximized": true}})",
       {{"main", box}}},
      {"an empty file", "", {}},
      {"truncated", R"({"main": {"x": 10, "y": -20, "width": 1000, "hei)", {}},
      {"not an object", R"([1, 2])", {}},
      {"garbage", "\x01\xff garbage", {}},
      {"a text where a number belongs",
       R"({"main": {"x": "10", "y": -20, "width": 1000, "height": 700, "maximized": true}})",
       {}},
      {"a fraction",
       R"({"main": {"x": 10.5, "y": -20, "width": 1000, "height": 700, "maximized": true}})",
       {}},
      {"a number where the flag belongs",
       R"({"main": {"x": 10, "y": -20, "width": 1000, "height": 700, "maximized": 1}})",
       {}},
      {"a missing key", R"({"main": {"x": 10, "y": -20, "width": 1000, "height": 700}})", {}},
      {"beyond 32 bits",
       R"({"main": {"x": 4294967296, "y": -20, "width": 1000, "height": 700, "maximized": true}})",
       {}},
      {"one good entry beside a bad one",
       R"({"main": {"x": 10, "y": -20, "width": 1000, "height": 700, "maximized": true},
           "other": 5})",
       {{"main", box}}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_window_boxes(c.text), c.boxes) << c.title;
}

TEST(WindowStateFile, WhatIsWrittenReadsBackTheSame) {
  // The boxes cover a negative and a zero position and both values of the flag.
  const SavedWindowBoxes boxes = {{"main", {-5, 30, 1200, 900, false}},
                                  {"second", {0, 0, 420, 480, true}}};
  EXPECT_EQ(parse_window_boxes(serialize_window_boxes(boxes)), boxes);
}

struct FitCase {
  const char* title;
  SavedWindowBox saved;
  SavedWindowBox fitted;
};

TEST(WindowStateFile, BoxesAreGrownToTheMinimumAndBroughtBackOnScreen) {
  // A primary screen of 1280 × 800 and a second one to its right.
  const std::vector<ScreenArea> screens = {{0, 0, 1280, 800}, {1280, 0, 1920, 1080}};
  // A lost window is centred on the first screen: 960 x 680 on 1280 x 800 gives (1280 - 960) / 2 =
  // 160 and (800 - 680) / 2 = 60. Growing comes first, so 10 x 10 becomes 420 x 480 and lands at
  // 430, 160. A window larger than the screen starts at 0, 0 and not at a negative place. At x =
  // -400 there are still 560 pixels showing, so that box stays, while 5 rows at the bottom of the
  // second screen do not count as showing.
  const FitCase cases[] = {
      {"on the primary screen", {100, 50, 960, 680, false}, {100, 50, 960, 680, false}},
      {"on the second screen", {2000, 100, 960, 680, true}, {2000, 100, 960, 680, true}},
      {"too small", {100, 50, 200, 100, false}, {100, 50, 420, 480, false}},
      {"partly off the left edge", {-400, 10, 960, 680, false}, {-400, 10, 960, 680, false}},
      {"on no screen", {5000, 3000, 960, 680, false}, {160, 60, 960, 680, false}},
      {"only a sliver showing", {1270, 1075, 960, 680, false}, {160, 60, 960, 680, false}},
      {"far above", {100, -5000, 960, 680, true}, {160, 60, 960, 680, true}},
      {"larger than the primary screen and lost",
       {-9000, 0, 2000, 1000, false},
       {0, 0, 2000, 1000, false}},
      {"too small and lost", {9000, 9000, 10, 10, false}, {430, 160, 420, 480, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fit_saved_box(c.saved, 420, 480, screens), c.fitted) << c.title;
  }
}

TEST(WindowStateFile, WithoutKnownScreensThePositionStays) {
  // With no screen to measure against, a far position cannot be told from a good one and is kept.
  EXPECT_EQ(fit_saved_box({5000, 3000, 960, 680, false}, 420, 480, {}),
            (SavedWindowBox{5000, 3000, 960, 680, false}));
}

}  // namespace
}  // namespace pelk::framework
