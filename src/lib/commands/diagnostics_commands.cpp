// The page's liveness beat and journal, the journal read back, saved archives
// and the startup intent.

#include <system_error>

#include "blackbox/black_box.h"
#include "blackbox/journal_reading.h"
#include "lib/commands/command_bodies.h"
#include "lib/commands/diagnostics.h"
#include "lib/commands/save_archive.h"
#include "platform/platform.h"

namespace pelk {
namespace {

// Only the main window's page beats for the client and takes its intent;
// the overlay page must not keep a hung main page looking alive.
bool from_main(const framework::CommandCall& call) {
  return call.window_label == "main";
}

}  // namespace

CommandResult ui_heartbeat(framework::App& app, const nlohmann::json& args,
                           const framework::CommandCall& call) {
  if (!from_main(call)) return nullptr;
  auto& bb = app.state<BlackBox>();
  const bool was_hung = bb.hung.load();
  stamp_ui_beat(bb, args["visible"].get<bool>());
  {
    std::lock_guard lock(bb.journal_lock);
    std::size_t written = 0;
    for (const auto& event : args["events"]) {
      if (written++ == kHeartbeatEventLimit) break;
      append_journal_line(bb.journal, {{"e", event}, {"src", "ui"}});
    }
  }
  if (was_hung) {
    record(bb, "ui.recovered");
    set_hung(bb, false);
  }
  return nullptr;
}

CommandResult read_journal(framework::App& app, const nlohmann::json&,
                           const framework::CommandCall&) {
  return read_journal_tail(app.state<BlackBox>());
}

CommandResult take_startup_intent(framework::App& app, const nlohmann::json&,
                                  const framework::CommandCall& call) {
  if (!from_main(call)) return nullptr;
  auto& bb = app.state<BlackBox>();
  std::lock_guard lock(bb.intent_lock);
  std::optional<std::string> intent = std::move(bb.intent);
  bb.intent.reset();
  return intent ? nlohmann::json(*intent) : nlohmann::json(nullptr);
}

CommandResult save_diagnostics(framework::App&, const nlohmann::json&,
                               const framework::CommandCall& call) {
  const auto* body = std::get_if<framework::RawBody>(&call.body);
  if (body == nullptr) return CommandError{"ожидался архив в теле запроса"};
  auto header = call.headers.find("x-file-name");
  const std::string name = archive_file_name(
      header == call.headers.end() ? std::nullopt : std::optional<std::string>(header->second));

  std::string lookup_error;
  auto folder = platform::downloads_dir(lookup_error);
  if (!folder) folder = platform::documents_dir(lookup_error);
  if (!folder) return CommandError{lookup_error};
  std::error_code ec;
  std::filesystem::create_directories(*folder, ec);
  if (ec) return CommandError{ec.message()};

  const SavedArchive saved = save_archive(*folder, name, body->bytes);
  if (saved.error) return CommandError{*saved.error};
  return saved.path.string();
}

}  // namespace pelk
