#include "blackbox/runtime_record.h"

#include <array>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

namespace pelk {
namespace {

constexpr std::array<std::string_view, 4> kKeys = {"pid", "exe", "main_beat_ms", "ui_beat_ms"};

bool is_known_key(const std::string& key) {
  for (auto k : kKeys) {
    if (k == key) return true;
  }
  return false;
}

std::optional<std::uint64_t> as_unsigned(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) {
    return static_cast<std::uint64_t>(value.get<std::int64_t>());
  }
  return std::nullopt;
}

}  // namespace

std::optional<Runtime> parse_runtime(std::string_view text) {
  // The parser would skip a byte-order mark, which is not white space to JSON.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return std::nullopt;

  std::set<std::string> seen;
  bool duplicate = false;
  auto watch_keys = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (depth == 1 && event == nlohmann::json::parse_event_t::key) {
      const auto& key = parsed.get_ref<const std::string&>();
      if (is_known_key(key) && !seen.insert(key).second) duplicate = true;
    }
    return true;
  };
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), watch_keys, false);
  if (duplicate || doc.is_discarded() || !doc.is_object()) return std::nullopt;

  for (auto key : kKeys) {
    if (!doc.contains(std::string(key))) return std::nullopt;
  }
  const auto pid = as_unsigned(doc["pid"]);
  const auto main_beat = as_unsigned(doc["main_beat_ms"]);
  const auto ui_beat = as_unsigned(doc["ui_beat_ms"]);
  if (!pid || *pid > std::numeric_limits<std::uint32_t>::max() || !main_beat || !ui_beat ||
      !doc["exe"].is_string()) {
    return std::nullopt;
  }
  return Runtime{static_cast<std::uint32_t>(*pid), doc["exe"].get<std::string>(), *main_beat,
                 *ui_beat};
}

}  // namespace pelk
