#pragma once
// One call of a command from a page, and the responder that answers it once.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace pelk::framework {

// Answers a call exactly once, from any thread; later answers are dropped.
class Responder {
 public:
  using Deliver = std::function<void(bool ok, std::string payload_json)>;
  explicit Responder(Deliver deliver);

  // Ordered: a record reaches the page with its keys in the order they were written.
  void resolve(const nlohmann::ordered_json& value) const;
  void reject(const std::string& message) const;
  bool answered() const;

 private:
  struct State {
    std::mutex lock;
    bool answered = false;
    Deliver deliver;
  };
  void answer(bool ok, std::string payload) const;
  std::shared_ptr<State> state_;
};

struct RawBody {
  std::string bytes;
};

struct CommandCall {
  std::string name;
  std::variant<nlohmann::json, RawBody> body;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string window_label;
  Responder responder;
};

}  // namespace pelk::framework
