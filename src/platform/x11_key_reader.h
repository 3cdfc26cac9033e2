#pragma once
// The X server's key reader with a choice of how it learns the key state, so
// that both ways can be tried on a server that offers both.

#include <memory>

#include "platform/platform.h"

namespace pelk::platform {

enum class X11KeySource {
  RawEvents,      // XInput2 raw events where the server sends them, else queries
  ServerQueries,  // asks the server every cycle, as where raw events are absent
};

// Null when no X display can be opened.
std::unique_ptr<KeyReader> open_x11_key_reader(X11KeySource source);

}  // namespace pelk::platform
