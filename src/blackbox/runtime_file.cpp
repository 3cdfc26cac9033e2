#include "blackbox/runtime_file.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/platform.h"

namespace pelk {

std::string runtime_json(const Runtime& record) {
  nlohmann::ordered_json object;
  object["pid"] = record.pid;
  object["exe"] = record.exe;
  object["main_beat_ms"] = record.main_beat_ms;
  object["ui_beat_ms"] = record.ui_beat_ms;
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void write_runtime_file(BlackBox& bb) {
  if (!bb.runtime_path) return;
  const std::string text = runtime_json({platform::current_pid(), platform::current_exe_name(),
                                         bb.main_beat_ms.load(), bb.ui_beat_ms.load()});
  auto tmp = *bb.runtime_path;
  tmp.replace_extension("tmp");
  std::lock_guard lock(bb.runtime_lock);
  if (bb.exit_marked) return;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << text;
    if (!out.flush()) return;
  }
  platform::replace_file(tmp, *bb.runtime_path);
}

}  // namespace pelk
