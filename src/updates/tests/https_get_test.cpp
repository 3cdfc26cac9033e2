#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "updates/https_get.h"

namespace pelk {
namespace {

// A loopback port that listens and never accepts: the kernel completes the TCP
// handshake, and the TLS one never begins.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 4);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/update"; }

 private:
  int fd_;
  int port_;
};

TEST(HttpsGet, AServerThatNeverAnswersFailsAtTheConnectLimitAsASendingError) {
  SilentServer server;
  HttpsRequest request{server.url(), "application/json", 1024, std::nullopt, {}};
  request.connect_limit = std::chrono::seconds(1);
  const auto answer = https_get(request);
  ASSERT_TRUE(std::holds_alternative<HttpsFailure>(answer));
  const auto& failure = std::get<HttpsFailure>(answer);
  EXPECT_TRUE(failure.text.starts_with("error sending request for url (" + server.url() + "): "))
      << failure.text;
  // "SSL connection timeout", as the transport words a TLS handshake that never began.
  EXPECT_NE(failure.text.find("timeout"), std::string::npos) << failure.text;
  EXPECT_EQ(failure.status, std::nullopt);
}

}  // namespace
}  // namespace pelk
