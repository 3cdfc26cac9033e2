#pragma once
// The updater's settings of this application: its configuration's updater
// section and, in the desktop tests, their key and certificate.

#include "framework/app.h"
#include "updates/updater_settings.h"

namespace pelk {

inline UpdaterSettings app_updater_settings(const framework::App& app) {
  return updater_settings(app.context().config.plugins.value("updater", nlohmann::json::object()),
                          process_env);
}

}  // namespace pelk
