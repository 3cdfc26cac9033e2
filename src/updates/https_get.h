#pragma once
// One HTTPS GET through libcurl: https only (redirects too), certificates and
// host names always checked, the body capped, progress for every piece. The
// transfer has no overall time limit (a large download on a slow line takes
// what it takes), but a connection that does not come up within seconds, or
// a server that stops sending, fails it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace pelk {

inline constexpr std::chrono::seconds kConnectLimit{15};
// A transfer that receives nothing for this long has stalled.
inline constexpr std::chrono::seconds kStallLimit{30};

using PieceProgress =
    std::function<void(std::uint64_t received, std::optional<std::uint64_t> announced)>;

struct HttpsRequest {
  std::string url;
  std::string accept;
  // A larger announced length is refused before the body is read; a body
  // that grows past it is cut off.
  std::uint64_t max_bytes;
  std::optional<std::string> ca_file;
  PieceProgress on_piece;  // may be empty
  // The limits on the connection (TCP and TLS) and on a stalled transfer.
  std::chrono::seconds connect_limit = kConnectLimit;
  std::chrono::seconds stall_limit = kStallLimit;
};

struct HttpsResponse {
  long status;  // 2xx
  std::string body;
};

struct HttpsFailure {
  std::string text;
  // The status line's code and reason when the server answered outside 2xx.
  std::optional<std::string> status;
};

std::variant<HttpsResponse, HttpsFailure> https_get(const HttpsRequest& request);

}  // namespace pelk
