#include <cstdlib>
#include <iostream>
#include <thread>

#include "blackbox/black_box.h"
#include "blackbox/watchdog.h"
#include "framework/window.h"
#include "hotkeys/hotkey_state.h"
#include "hotkeys/hotkey_thread.h"
#include "lib/deep_links.h"
#include "lib/hooks.h"
#include "platform/platform.h"
#include "tray/tray.h"

namespace pelk {

// The Alt key alone puts a Windows window into menu mode, which would steal
// the push-to-talk key (AltLeft, AltRight). Other systems have no such mode.
void disable_alt_menu(framework::Window& window) {
  // winId creates the native window when it does not exist yet; 0 means it could not.
  const auto handle = static_cast<std::intptr_t>(window.winId());
  if (handle == 0) {
    std::cerr << "нет HWND главного окна: окно не создано" << std::endl;
    return;
  }
  if (!platform::swallow_alt_menu(handle)) {
    std::cerr << "не удалось отключить режим меню по Alt" << std::endl;
  }
}

void setup_app(framework::App& app) {
  if (framework::Window* main = app.window("main")) disable_alt_menu(*main);

  try {
    std::thread(hotkey_poll_loop, std::ref(app), app.state_handle<HotkeyState>()).detach();
  } catch (const std::exception&) {
    std::cerr << "failed to spawn thread" << std::endl;
    std::_Exit(101);
  }
  try {
    std::thread(watchdog_loop, std::ref(app), app.state_handle<BlackBox>()).detach();
  } catch (const std::exception&) {
    std::cerr << "не удалось запустить сторожа" << std::endl;
    std::_Exit(101);
  }
  build_tray(app);
  register_deep_links(app);
}

}  // namespace pelk
