#pragma once
// The window-geometry file: where each window was left, by label, and how a
// saved box is fitted to the screens of this start. No Qt here.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pelk::framework {

// Logical pixels. When maximized, the box is the one the window returns to.
struct SavedWindowBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;
  bool operator==(const SavedWindowBox&) const = default;
};

struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

using SavedWindowBoxes = std::map<std::string, SavedWindowBox>;

// Entries that are not a complete box of the right types are left out; a
// text that is no JSON object gives none.
SavedWindowBoxes parse_window_boxes(std::string_view text);
std::string serialize_window_boxes(const SavedWindowBoxes& boxes);

// Grows the box to the window's minimum size, and moves a box that no screen
// shows enough of to grab onto the primary screen (the first one).
SavedWindowBox fit_saved_box(SavedWindowBox box, int min_width, int min_height,
                             const std::vector<ScreenArea>& screens);

}  // namespace pelk::framework
