#pragma once
// What the framework tells the shell's hooks: window events and run events.

#include <optional>

namespace pelk::framework {

enum class WindowEventKind { CloseRequested, Destroyed };

struct WindowEvent {
  WindowEventKind kind;
  // A close request stays open when a hook sets this.
  bool prevent_close = false;
};

enum class RunEventKind { Ready, ExitRequested, Exit };

struct RunEvent {
  RunEventKind kind;
  // Exit requests the shell makes carry a code; the one the framework raises
  // itself when the last window has gone carries none.
  std::optional<int> code;
  // Honoured only for an exit request without a code.
  bool prevent_exit = false;
};

}  // namespace pelk::framework
