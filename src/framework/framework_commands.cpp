// The framework's own commands ("plugin:<facility>|<command>"): window
// operations, events between pages and the application's identity. Each call
// passes the permission table first.

#include "framework/app.h"
#include "framework/window.h"

namespace pelk::framework {
namespace {

// The key is checked before it is read, because operator[] on a const json is undefined for a
// missing key. The exception is caught in framework_command and becomes a rejection.
std::string text_arg(const nlohmann::json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_string()) {
    throw std::invalid_argument(std::string("missing text argument ") + key);
  }
  return args[key].get<std::string>();
}

// The payload is optional: without one the event carries null.
nlohmann::json payload_arg(const nlohmann::json& args) {
  return args.is_object() && args.contains("payload") ? args["payload"] : nlohmann::json();
}

}  // namespace

void App::framework_command(CommandCall& call) {
  const Responder& responder = call.responder;
  // A refused call returns before its arguments are read or any command runs.
  if (!context_.permissions.allows(call.name, call.window_label, true)) {
    responder.reject(call.name + " not allowed on window " + call.window_label);
    return;
  }
  Window* self = window(call.window_label);
  const auto* args = std::get_if<nlohmann::json>(&call.body);
  const nlohmann::json none;
  // A raw body has no named arguments: named then refers to the null value, and text_arg throws
  // for whatever it is asked. none is a local of its own so that the reference stays valid through
  // the whole call.
  const nlohmann::json& named = args != nullptr ? *args : none;
  // "plugin:window|close" becomes "window|close". The prefix is cut by length alone, so names have
  // to begin with it.
  const std::string command = call.name.substr(std::string("plugin:").size());
  try {
    if (command == "event|emit") {
      // Arguments are evaluated before emit is entered, so a missing event name sends nothing.
      emit(text_arg(named, "event"), payload_arg(named));
    } else if (command == "event|emit_to") {
      emit_to(text_arg(named, "target"), text_arg(named, "event"), payload_arg(named));
    } else if (command == "event|listen" || command == "event|unlisten") {
      // Listeners live in the page; the shell delivers every event to the page.
    } else if (command == "app|version") {
      responder.resolve(context_.config.version);
    } else if (command == "app|name") {
      responder.resolve(context_.config.product_name);
    } else if (command == "app|identifier") {
      responder.resolve(context_.config.identifier);
    } else if (self == nullptr) {
      // The branches above work without a window. Those below use self unchecked, so a new window
      // command belongs after this test and an application-wide one before it.
      responder.reject("window " + call.window_label + " not found");
    } else if (command == "window|minimize") {
      self->showMinimized();
    } else if (command == "window|toggle_maximize" ||
               command == "window|internal_toggle_maximize") {
      self->toggle_maximize();
    } else if (command == "window|is_maximized") {
      responder.resolve(self->isMaximized());
    } else if (command == "window|close") {
      self->close();
    } else if (command == "window|start_dragging") {
      self->start_dragging();
    } else if (command == "window|request_user_attention") {
      self->request_attention();
    } else if (command == "window|title") {
      responder.resolve(self->windowTitle().toStdString());
    } else {
      responder.reject(call.name + " is not available on this platform");
    }
  } catch (const std::exception& e) {
    responder.reject(e.what());
  }
  responder.resolve(nullptr);  // commands without a value; no-op when already answered
}

}  // namespace pelk::framework
