#pragma once

#include <string>

#include "blackbox/black_box.h"
#include "blackbox/runtime_record.h"

namespace pelk {

// Compact, keys in the order pid, exe, main_beat_ms, ui_beat_ms.
std::string runtime_json(const Runtime& record);

// Writes runtime.json through runtime.tmp, unless the exit is already marked.
void write_runtime_file(BlackBox& bb);

}  // namespace pelk
