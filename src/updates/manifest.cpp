#include "updates/manifest.h"

#include <nlohmann/json.hpp>

#include "updates/semver.h"

namespace pelk {
namespace {

using nlohmann::json;

std::optional<std::string> text_at(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

ManifestResult read_manifest(std::string_view body, std::string_view current_version,
                             std::string_view platform) {
  const json manifest = json::parse(body, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) {
    return ManifestError{"the updater response is not a JSON object"};
  }
  const auto version_text = text_at(manifest, "version");
  const auto version = version_text ? parse_semver(*version_text) : std::nullopt;
  if (!version)
    return ManifestError{"the `version` field of the updater response is not a semantic version"};
  const auto running = parse_semver(current_version);
  if (!running) return ManifestError{"the running version is not a semantic version"};

  const json* source = &manifest;
  if (const auto platforms = manifest.find("platforms"); platforms != manifest.end()) {
    const auto entry =
        platforms->is_object() ? platforms->find(std::string(platform)) : platforms->end();
    if (entry == platforms->end() || !entry->is_object()) {
      return ManifestError{"the platform `" + std::string(platform) +
                           "` was not found on the updater response `platforms` object"};
    }
    source = &*entry;
  }
  const auto url = text_at(*source, "url");
  if (!url) return ManifestError{"the `url` field was not set on the updater response"};
  const auto signature = text_at(*source, "signature");
  if (!signature) return ManifestError{"the `signature` field was not set on the updater response"};
  const auto notes = manifest.find("notes");
  if (notes != manifest.end() && !notes->is_string() && !notes->is_null()) {
    return ManifestError{"the `notes` field of the updater response is not a text"};
  }

  if (*version <= *running) return std::optional<FoundUpdate>{};
  return std::optional<FoundUpdate>(FoundUpdate{*version_text, std::string(current_version),
                                                notes != manifest.end() && notes->is_string()
                                                    ? std::optional(notes->get<std::string>())
                                                    : std::nullopt,
                                                *url, *signature});
}

}  // namespace pelk
