/*
 * Joins the platform's local data folder with the generated configuration's identifier, or yields
 * nullopt without that folder.
 */
#include "lib/data_dir.h"

#include "config/generated_context.h"
#include "platform/platform.h"

namespace pelk {

std::optional<std::filesystem::path> app_data_dir() {
  auto base = platform::local_app_data_dir();
  if (!base) return std::nullopt;
  return *base / generated_app_config().identifier;
}

}  // namespace pelk
