#include "framework/engine_flags.h"

#include <algorithm>
#include <vector>

namespace pelk::framework {
namespace {

constexpr std::string_view kEnableFeatures = "--enable-features=";

std::vector<std::string> words_of(std::string_view flags) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < flags.size()) {
    const std::size_t end = std::min(flags.find(' ', start), flags.size());
    if (end > start) words.emplace_back(flags.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

bool lists(std::string_view list, std::string_view feature) {
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    if (list.substr(start, end - start) == feature) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string with_feature_enabled(std::string_view flags, std::string_view feature) {
  std::vector<std::string> words = words_of(flags);
  std::string* features = nullptr;
  for (auto& word : words)
    if (word.starts_with(kEnableFeatures)) features = &word;
  if (!features) {
    words.push_back(std::string(kEnableFeatures) + std::string(feature));
  } else if (!lists(std::string_view(*features).substr(kEnableFeatures.size()), feature)) {
    if (features->size() > kEnableFeatures.size()) *features += ',';
    *features += feature;
  }
  std::string joined;
  for (const auto& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

}  // namespace pelk::framework
