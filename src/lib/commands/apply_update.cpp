#include "framework/single_instance.h"
#include "lib/commands/command_bodies.h"
#include "lib/variant/build_variant.h"
#include "platform/platform.h"
#include "updates/before_update_exit.h"
#include "updates/pending_update.h"
#include "updates/updater.h"

namespace pelk {
namespace {

// On the main thread, so nothing of the event loop runs between starting the
// release and ending: the release must not hand its start over to this copy,
// and this copy ends with its pages' storage written out.
std::optional<std::string> hand_over_to(framework::App& app, const std::filesystem::path& release) {
  return app.wait_on_main_thread<std::optional<std::string>>([&app, &release] {
    auto take_second_starts_again = framework::stop_single_instance();
    auto error = platform::start_release(release);
    if (!error) app.end_now(0);
    take_second_starts_again();
    return error;
  });
}

}  // namespace

// Runs on a worker. The bytes are checked once more before they replace
// anything; every failure puts the download back for another try.
CommandResult apply_update(framework::App& app, const nlohmann::json&,
                           const framework::CommandCall&) {
  auto& pending = app.state<PendingUpdate>();
  auto download = take_from(pending.downloaded_lock, pending.downloaded);
  if (!download) return CommandError{"обновление ещё не скачано"};
  auto fail = [&](std::string text) -> CommandResult {
    put_into(pending.downloaded_lock, pending.downloaded, std::move(*download));
    return CommandError{std::move(text)};
  };

  if (auto problem =
          check_release_bytes(download->bytes, download->update, app_updater_settings(app))) {
    return fail(*problem);
  }
  std::string error;
  const auto destination = platform::release_destination(error);
  if (!destination || !platform::replace_file_durably(*destination, download->bytes, error)) {
    return fail(error);
  }
  before_update_exit(app);
  const auto refused = hand_over_to(app, *destination).value_or("");
  // The client runs on: it beats again and leaves its heartbeat file for the next start.
  update_hand_over_failed(app, refused);
  return fail(refused);
}

}  // namespace pelk
