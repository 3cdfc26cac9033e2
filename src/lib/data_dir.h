#pragma once
#include <filesystem>
#include <optional>

namespace pelk {

// The shell's data folder: local application data joined with the application
// identifier. Never created here.
std::optional<std::filesystem::path> app_data_dir();

}  // namespace pelk
