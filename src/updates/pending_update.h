#pragma once
// The update found by the last check and the downloaded update with its bytes,
// each in its own guarded slot.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pelk {

struct FoundUpdate {
  std::string version;
  std::string current_version;
  std::optional<std::string> notes;
  std::string url;
  std::string signature;
};

struct DownloadedUpdate {
  FoundUpdate update;
  std::vector<unsigned char> bytes;
};

struct PendingUpdate {
  std::mutex found_lock;
  std::optional<FoundUpdate> found;
  std::mutex downloaded_lock;
  std::optional<DownloadedUpdate> downloaded;
};

}  // namespace pelk
