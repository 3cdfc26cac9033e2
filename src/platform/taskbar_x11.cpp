// The taskbar flag of a window that is not shown yet, on the X server. Qt
// marks a tool window only as a utility window; a task bar that lists those
// too would show the overlay. Window managers read _NET_WM_STATE when the
// window is mapped, and Qt keeps atoms it finds there when it adds its own.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/platform.h"

namespace pelk::platform {

bool keep_off_taskbar(std::intptr_t window) {
  if (window == 0) return false;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  Atom skip = XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False);
  XChangeProperty(display, static_cast<Window>(window), state, XA_ATOM, 32, PropModeAppend,
                  reinterpret_cast<unsigned char*>(&skip), 1);
  // Applied before the window is mapped on the web engine's own connection.
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

}  // namespace pelk::platform
