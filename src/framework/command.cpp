/*
 * Delivers the first answer to a command call as JSON text; copies of a Responder share one State,
 * so an answer through one closes them all.
 */
#include "framework/command.h"

namespace pelk::framework {

Responder::Responder(Deliver deliver) : state_(std::make_shared<State>()) {
  state_->deliver = std::move(deliver);
}

void Responder::answer(bool ok, std::string payload) const {
  Deliver deliver;
  {
    std::lock_guard lock(state_->lock);
    if (state_->answered) return;
    state_->answered = true;
    deliver = std::move(state_->deliver);
  }
  // Called after the lock is released, so the callback may use answered() on the same responder
  // without a deadlock.
  if (deliver) deliver(ok, std::move(payload));
}

void Responder::resolve(const nlohmann::ordered_json& value) const {
  // Invalid UTF-8 is replaced here; the default handler would throw.
  answer(true, value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void Responder::reject(const std::string& message) const {
  answer(false,
         nlohmann::json(message).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool Responder::answered() const {
  std::lock_guard lock(state_->lock);
  return state_->answered;
}

}  // namespace pelk::framework
