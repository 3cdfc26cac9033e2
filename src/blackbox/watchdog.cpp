#include "blackbox/watchdog.h"

#include <chrono>
#include <thread>

#include "lib/clock.h"
#include "platform/platform.h"

namespace pelk {

// Hang detection and the heartbeat file arrive with the watchdog; the beat of
// the main thread is its first duty.
void watchdog_loop(framework::App& app, std::shared_ptr<BlackBox> bb) {
  platform::name_current_thread("pelk-watchdog");
  for (;;) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    app.run_on_main_thread([bb] { bb->main_beat_ms.store(now_ms()); });
  }
}

}  // namespace pelk
