// CPU use of the hotkey polling thread with all seven actions bound, as a
// share of one core: the CPU time of everything the key state costs (the
// polling thread and any thread its key reader keeps) over the wall time it
// ran. Beside it, over the same time, a baseline thread that only sleeps 8 ms
// at a time: what waking up 125 times a second costs on this machine by
// itself.
//   hotkey_cpu [--seconds N]   (default 60; needs an X display)
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "hotkeys/hotkey_bindings.h"
#include "hotkeys/poll_cycle.h"
#include "platform/platform.h"

namespace {

double cpu_seconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double thread_cpu_seconds() {
  return cpu_seconds(CLOCK_THREAD_CPUTIME_ID);
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 60;
  if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) seconds = std::atoi(argv[2]);
  pelk::HotkeyState state;
  // Combinations a player might use, a mouse button among them.
  const std::pair<const char*, const char*> bindings[] = {
      {"ptt", "Mouse4"},        {"mute", "Ctrl+Shift+KeyM"}, {"deafen", "Ctrl+Shift+KeyD"},
      {"command", "CapsLock"},  {"whisper", "Alt+KeyV"},     {"ready", "F5"},
      {"notReady", "Shift+F5"},
  };
  for (const auto& [action, code] : bindings) pelk::set_hotkey_binding(state, action, code);

  // Opened before the clocks start, as the thread opens it once in its life.
  auto keys = pelk::platform::open_key_reader();
  if (!keys) {
    std::fprintf(stderr, "hotkey_cpu: no X display\n");
    return 1;
  }
  const double process_start = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID);
  const double main_start = thread_cpu_seconds();
  double wall = 0;
  long cycles = 0, events = 0;
  std::thread poller([&] {
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    pelk::run_poll_cycles(
        state, *keys, [&](const pelk::HotkeyEvent&) { ++events; },
        [&] {
          ++cycles;
          return std::chrono::steady_clock::now() < end;
        });
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
  double idle_cpu = 0, idle_wall = 0;
  std::thread sleeper([&] {
    const double cpu_start = thread_cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    idle_cpu = thread_cpu_seconds() - cpu_start;
    idle_wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
  poller.join();
  sleeper.join();
  // All but the baseline and this thread, which only waited: the polling
  // thread and whatever the key reader runs beside it.
  const double cpu = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID) - process_start - idle_cpu -
                     (thread_cpu_seconds() - main_start);
  const double share = 100.0 * cpu / wall;
  const double baseline = 100.0 * idle_cpu / idle_wall;
  std::printf("baseline  %.3f %% of one core: a thread that only sleeps 8 ms at a time\n",
              baseline);
  std::printf("hotkeys   %.3f %% of one core over %.0f s (%ld cycles, %.1f us CPU a cycle)\n",
              share, wall, cycles - 1, 1e6 * cpu / static_cast<double>(cycles - 1));
  std::printf("hotkeys   %.2f x the sleeping baseline; target <= 1.3 x\n", share / baseline);
  return 0;
}
