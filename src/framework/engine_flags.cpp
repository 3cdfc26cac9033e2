/*
 * Adds one item to a comma-separated list inside a space-separated string of switches. Both public
 * functions go through with_listed, which splits the flags into words, edits or appends the one
 * switch, and joins the words with single spaces. They differ only in the switch name and in which
 * end of the list takes the new item.
 */
#include "framework/engine_flags.h"

#include <algorithm>
#include <vector>

namespace pelk::framework {
namespace {

constexpr std::string_view kEnableFeatures = "--enable-features=";
constexpr std::string_view kJsFlags = "--js-flags=";

enum class Place { first, last };

std::vector<std::string> words_of(std::string_view flags) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < flags.size()) {
    const std::size_t end = std::min(flags.find(' ', start), flags.size());
    // Runs of spaces give empty pieces, which are dropped.
    if (end > start) words.emplace_back(flags.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

bool lists(std::string_view list, std::string_view item) {
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    // Whole items are compared, so "Foo" is not found in "FooBar,Baz".
    if (list.substr(start, end - start) == item) return true;
    start = end + 1;
  }
  return false;
}

// `item` in the comma-separated list of the last switch `list_switch` (a name with its '='),
// at `place`, or that switch with `item` alone after the other words.
std::string with_listed(std::string_view flags, std::string_view list_switch, std::string_view item,
                        Place place) {
  std::vector<std::string> words = words_of(flags);
  std::string* list = nullptr;
  for (auto& word : words)
    if (word.starts_with(list_switch)) list = &word;
  if (!list) {
    words.push_back(std::string(list_switch) + std::string(item));
  } else if (!lists(std::string_view(*list).substr(list_switch.size()), item)) {
    // With "A" listed, adding "B" last gives "A,B" and adding it first gives "B,A"; an empty list
    // takes no comma.
    const bool empty = list->size() == list_switch.size();
    if (place == Place::last)
      *list += std::string(empty ? "" : ",") + std::string(item);
    else
      list->insert(list_switch.size(), std::string(item) + (empty ? "" : ","));
  }
  std::string joined;
  for (const auto& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

}  // namespace

std::string with_feature_enabled(std::string_view flags, std::string_view feature) {
  return with_listed(flags, kEnableFeatures, feature, Place::last);
}

std::string with_js_flag(std::string_view flags, std::string_view js_flag) {
  return with_listed(flags, kJsFlags, js_flag, Place::first);
}

}  // namespace pelk::framework
