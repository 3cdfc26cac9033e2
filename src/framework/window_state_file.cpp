/*
 * Converts the window file's text to boxes by label and back, and fits a saved box to the screens
 * now present. Reading checks types and int range but not whether a position or size is sensible;
 * fit_saved_box deals with that, so a parsed box should pass through it before use.
 */
#include "framework/window_state_file.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace pelk::framework {
namespace {

// A window shows at least this much of itself on some screen to count as
// reachable: enough to take hold of its title bar.
constexpr int kReachablePixels = 48;

bool read_int(const nlohmann::json& entry, const char* key, int& out) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_number_integer()) return false;
  const auto value = it->get<long long>();
  // Checked before the cast, which would change the value: 3000000000 is refused rather than
  // turned into a negative number.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool read_box(const nlohmann::json& entry, SavedWindowBox& box) {
  if (!entry.is_object()) return false;
  const auto maximized = entry.find("maximized");
  if (maximized == entry.end() || !maximized->is_boolean()) return false;
  box.maximized = maximized->get<bool>();
  // On false the box may be half filled, so the caller must discard it.
  return read_int(entry, "x", box.x) && read_int(entry, "y", box.y) &&
         read_int(entry, "width", box.width) && read_int(entry, "height", box.height);
}

// Negative when the spans lie apart: 0 to 100 against 150 to 250 gives -50. The sums are widened
// first so that a start near the int limit cannot overflow.
long long overlap(int a_start, int a_length, int b_start, int b_length) {
  const long long start = std::max<long long>(a_start, b_start);
  const long long end = std::min<long long>(static_cast<long long>(a_start) + a_length,
                                            static_cast<long long>(b_start) + b_length);
  return end - start;
}

bool reachable(const SavedWindowBox& box, const ScreenArea& screen) {
  return overlap(box.x, box.width, screen.x, screen.width) >= kReachablePixels &&
         overlap(box.y, box.height, screen.y, screen.height) >= kReachablePixels;
}

}  // namespace

SavedWindowBoxes parse_window_boxes(std::string_view text) {
  SavedWindowBoxes boxes;
  // With exceptions off, malformed text yields a discarded value, which the object test below
  // turns away.
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) return boxes;
  for (const auto& [label, entry] : document.items()) {
    SavedWindowBox box;
    if (read_box(entry, box)) boxes[label] = box;
  }
  return boxes;
}

std::string serialize_window_boxes(const SavedWindowBoxes& boxes) {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [label, box] : boxes) {
    document[label] = {{"x", box.x},
                       {"y", box.y},
                       {"width", box.width},
                       {"height", box.height},
                       {"maximized", box.maximized}};
  }
  // A label that is not valid UTF-8 gets replacement characters; the default handler would throw.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

SavedWindowBox fit_saved_box(SavedWindowBox box, int min_width, int min_height,
                             const std::vector<ScreenArea>& screens) {
  // Growing comes first because reach depends on size: at x -100, a width of 120 shows 20 pixels,
  // but 400 shows 300.
  box.width = std::max(box.width, min_width);
  box.height = std::max(box.height, min_height);
  if (screens.empty()) return box;
  if (std::any_of(screens.begin(), screens.end(),
                  [&](const ScreenArea& screen) { return reachable(box, screen); })) {
    return box;
  }
  const ScreenArea& primary = screens.front();
  // An 800 wide box on a 1920 wide screen at 0 lands at 560. A box larger than the screen starts
  // at its left or top edge.
  box.x = primary.x + std::max(0, (primary.width - box.width) / 2);
  box.y = primary.y + std::max(0, (primary.height - box.height) / 2);
  return box;
}

}  // namespace pelk::framework
