#include "updates/updater.h"

#include "updates/endpoints.h"
#include "updates/manifest.h"
#include "updates/minisign.h"
#include "updates/update_target.h"

namespace pelk {
namespace {

constexpr std::string_view kSignatureFailed = "The signature verification failed";

// The value of "name:value" among the trusted comment's blank-separated words.
std::optional<std::string_view> comment_field(std::string_view comment, std::string_view name) {
  const std::string prefix = std::string(name) + ":";
  while (!comment.empty()) {
    const auto blank = comment.find_first_of(" \t");
    const std::string_view word = comment.substr(0, blank);
    if (word.starts_with(prefix)) return word.substr(prefix.size());
    if (blank == std::string_view::npos) break;
    comment.remove_prefix(blank + 1);
  }
  return std::nullopt;
}

}  // namespace

std::variant<std::optional<FoundUpdate>, UpdaterError> check_for_release(
    const std::vector<std::string>& endpoints, const std::string& current_version,
    const UpdaterSettings& settings) {
  UpdaterError last{"no update endpoint was configured"};
  for (const auto& endpoint : endpoints) {
    const auto answer =
        https_get({fill_endpoint(endpoint, kUpdateTarget, kUpdateArch, current_version),
                   "application/json",
                   kManifestCap,
                   settings.ca_file,
                   {}});
    if (const auto* failure = std::get_if<HttpsFailure>(&answer)) {
      last = {failure->text};
      continue;
    }
    const auto& response = std::get<HttpsResponse>(answer);
    if (response.status == 204) return std::optional<FoundUpdate>{};
    auto read = read_manifest(response.body, current_version, kUpdatePlatform);
    if (const auto* error = std::get_if<ManifestError>(&read)) {
      last = {error->text};
      continue;
    }
    return std::get<std::optional<FoundUpdate>>(std::move(read));
  }
  return last;
}

std::variant<std::string, UpdaterError> download_release(const FoundUpdate& release,
                                                         const UpdaterSettings& settings,
                                                         const PieceProgress& on_piece) {
  auto answer =
      https_get({release.url, "application/octet-stream", kReleaseCap, settings.ca_file, on_piece});
  if (const auto* failure = std::get_if<HttpsFailure>(&answer)) {
    if (failure->status)
      return UpdaterError{"Download request failed with status: " + *failure->status};
    return UpdaterError{failure->text};
  }
  auto bytes = std::get<HttpsResponse>(std::move(answer)).body;
  if (auto problem = check_release_bytes(bytes, release, settings)) return UpdaterError{*problem};
  return bytes;
}

std::optional<std::string> check_release_bytes(std::string_view bytes, const FoundUpdate& release,
                                               const UpdaterSettings& settings) {
  const auto verified = verify_minisign(bytes, release.signature, settings.pubkey);
  if (!std::holds_alternative<MinisignVerified>(verified)) return std::string(kSignatureFailed);
  const std::string& comment = std::get<MinisignVerified>(verified).trusted_comment;
  const auto version = comment_field(comment, "version");
  if (settings.require_signed_version && version != release.version) {
    return "the signature was made for version " + std::string(version.value_or("(none)")) +
           ", not for " + release.version;
  }
  const auto target = comment_field(comment, "target");
  if (target != kUpdatePlatform) {
    return "the signature was made for the platform " + std::string(target.value_or("(none)")) +
           ", not for " + std::string(kUpdatePlatform);
  }
  return std::nullopt;
}

}  // namespace pelk
