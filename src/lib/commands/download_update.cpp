#include "lib/commands/command_bodies.h"
#include "lib/variant/build_variant.h"
#include "updates/pending_update.h"
#include "updates/updater.h"

namespace pelk {

// Runs on a worker. The release leaves "found" while it downloads; a failure
// puts it back, so a retry needs no new check.
CommandResult download_update(framework::App& app, const nlohmann::json&,
                              const framework::CommandCall&) {
  auto& pending = app.state<PendingUpdate>();
  auto release = take_from(pending.found_lock, pending.found);
  if (!release) return CommandError{"обновление не найдено, проверьте ещё раз"};

  auto bytes = download_release(
      *release, app_updater_settings(app),
      [&app](std::uint64_t received, std::optional<std::uint64_t> announced) {
        app.emit("update-progress",
                 nlohmann::ordered_json{
                     {"downloaded", received},
                     {"total", announced ? nlohmann::ordered_json(*announced) : nullptr}});
      });
  if (const auto* error = std::get_if<UpdaterError>(&bytes)) {
    put_into(pending.found_lock, pending.found, std::move(*release));
    return CommandError{error->text};
  }
  put_into(pending.downloaded_lock, pending.downloaded,
           DownloadedUpdate{std::move(*release), std::get<std::string>(std::move(bytes))});
  return nullptr;
}

}  // namespace pelk
