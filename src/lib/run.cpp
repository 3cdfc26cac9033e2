#include "lib/run.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "blackbox/black_box.h"
#include "blackbox/recreate.h"
#include "config/generated_context.h"
#include "framework/single_instance.h"
#include "hotkeys/hotkey_state.h"
#include "lib/clock.h"
#include "lib/data_dir.h"
#include "lib/facilities.h"
#include "lib/hooks.h"
#include "lib/previous_instance.h"
#include "platform/platform.h"
#include "updates/pending_update.h"

namespace pelk {
namespace {

constexpr std::size_t kConfigStackBytes = 0x800000;

std::optional<std::string> end_stale_copy(const std::filesystem::path& data_dir) {
  return check_previous_instance(
      data_dir / "runtime.json",
      InstanceCheckEnv{platform::current_pid(), platform::current_exe_name(), now_ms(),
                       platform::end_earlier_copy});
}

Journal open_logs(const std::filesystem::path& data_dir) {
  std::error_code ignored;
  std::filesystem::create_directories(data_dir / "logs", ignored);
  return open_journal(data_dir / "logs" / "journal.log");
}

// Built on a thread of its own: the construction is long straight-line code.
framework::Context build_context() {
  std::optional<framework::Context> context;
  bool failed = false;
  std::string error;
  const bool started = platform::run_on_thread_and_wait(
      "pelk-generated-context", kConfigStackBytes,
      [&] {
        try {
          context.emplace(generated_context());
        } catch (const std::exception& e) {
          std::cerr << e.what() << "\n";
          failed = true;
        }
      },
      error);
  if (!started) {
    std::cerr << "unable to create thread with 8MiB stack: " << error << std::endl;
    std::_Exit(101);
  }
  if (failed || !context) {
    std::cerr << "the generated application context panicked during its creation" << std::endl;
    std::_Exit(101);
  }
  return std::move(*context);
}

}  // namespace

void run(int argc, char** argv) {
  platform::return_large_blocks_promptly();
  const auto data_dir = app_data_dir();
  std::optional<std::string> previous_killed;
  if (data_dir) previous_killed = end_stale_copy(*data_dir);

  Journal journal = data_dir ? open_logs(*data_dir) : Journal{};
  std::optional<std::filesystem::path> runtime_path;
  if (data_dir) runtime_path = *data_dir / "runtime.json";
  auto black_box = std::make_shared<BlackBox>(runtime_path, std::move(journal), now_ms());

  const auto app_config = generated_app_config();
  record(*black_box, "shell.start",
         {{"pid", platform::current_pid()}, {"version", app_config.version}});
  if (previous_killed) record(*black_box, "shell.previous-killed", {{"what", *previous_killed}});

  framework::Builder builder;
  builder
      .facility(framework::single_instance(
          on_second_instance,
          [black_box] {
            // The check for a hung earlier copy ran before this copy learnt that a
            // live one exists (a hung copy would hold the channel): its start still
            // needs an end in the journal.
            record(*black_box, "shell.handed-over", {{"pid", platform::current_pid()}});
            flush_journal(*black_box);
          }))
      .facility(deep_link_facility(app_config.plugins.value("deep-link", nlohmann::json::object())))
      .facility(window_state_facility())
      .facility(updater_facility(app_config.plugins.value("updater", nlohmann::json::object())))
      .facility(notification_facility())
      .manage(black_box)
      .manage(std::make_shared<HotkeyState>())
      .manage(std::make_shared<PendingUpdate>())
      .setup(setup_app)
      .invoke_handler(handle_command)
      .on_window_event(on_main_window_event);

  framework::Context context = build_context();

  static int qt_argc;
  qt_argc = argc;
  std::unique_ptr<framework::App> app;
  try {
    app = builder.build(std::move(context), qt_argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "не удалось запустить приложение: " << e.what() << std::endl;
    std::_Exit(101);
  }
  app->run(on_run_event);
}

}  // namespace pelk
