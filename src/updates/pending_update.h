#pragma once
// The update found by the last check and the downloaded update with its bytes,
// each in its own guarded slot.

#include <mutex>
#include <optional>
#include <string>
#include <utility>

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
  std::string bytes;
};

// A command takes a release out of its slot for its whole work and puts it
// back when the work fails; each lock is held only for the move.
template <class T>
std::optional<T> take_from(std::mutex& lock, std::optional<T>& slot) {
  std::lock_guard guard(lock);
  return std::exchange(slot, std::nullopt);
}

template <class T>
void put_into(std::mutex& lock, std::optional<T>& slot, T value) {
  std::lock_guard guard(lock);
  slot = std::move(value);
}

struct PendingUpdate {
  std::mutex found_lock;
  std::optional<FoundUpdate> found;
  std::mutex downloaded_lock;
  std::optional<DownloadedUpdate> downloaded;
};

}  // namespace pelk
