#pragma once

namespace pelk {

// The process: previous-instance check, journal, BlackBox, the framework's
// facilities and records, the configuration on a large stack, the event loop.
[[noreturn]] void run(int argc, char** argv);

}  // namespace pelk
