#include "lib/commands/command_bodies.h"
#include "lib/variant/build_variant.h"
#include "platform/platform.h"
#include "updates/endpoints.h"
#include "updates/pending_update.h"
#include "updates/updater.h"

namespace pelk {

// Runs on a worker. A Store copy is updated by the Store; bases without a
// usable endpoint or a build without a key ask nobody. A failed check leaves
// an earlier find in place for the download.
CommandResult check_update(framework::App& app, const nlohmann::json& args,
                           const framework::CommandCall&) {
  if (platform::is_store_package()) return nullptr;
  const auto endpoints = update_endpoints(args["apiBases"].get<std::vector<std::string>>());
  const UpdaterSettings settings = app_updater_settings(app);
  if (endpoints.empty() || settings.pubkey.empty()) return nullptr;

  auto outcome = check_for_release(endpoints, app.context().config.version, settings);
  if (const auto* error = std::get_if<UpdaterError>(&outcome)) return CommandError{error->text};
  auto release = std::get<std::optional<FoundUpdate>>(std::move(outcome));
  nlohmann::ordered_json info = nullptr;
  if (release) {
    info = {{"version", release->version},
            {"current_version", release->current_version},
            {"notes", release->notes ? nlohmann::ordered_json(*release->notes) : nullptr}};
  }
  auto& pending = app.state<PendingUpdate>();
  std::lock_guard lock(pending.found_lock);
  pending.found = std::move(release);
  return info;
}

}  // namespace pelk
