// rider-sim's loop driven through the host driver, as the simulator drives it: the module FILE loaded
// as the host loads it, 30 vessels counting down (started with the pilot's keys), 60 steps and one
// redraw on the cairo surface per simulated second, no frames written.
#pragma once

#include <string>

namespace bench {

// Registers the benchmark when modulePath names a module file; one iteration is one simulated second.
void RegisterSimLoopBenchmark(const std::string& modulePath);

}  // namespace bench
