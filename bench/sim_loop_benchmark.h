// The loop rider-sim runs, driven through the host driver alone: the module FILE loaded as the host
// loads it, 30 vessels counting down (started with the pilot's keys), 60 steps and one redraw on a
// recording device context (as the simulator observes the page without frames) per simulated second.
// Set beside rider-sim's own figure, it shows what the simulator adds around the host and the module.
#pragma once

#include <string>

namespace bench {

// Registers the benchmark when modulePath names a module file; one iteration is one simulated second.
void RegisterSimLoopBenchmark(const std::string& modulePath);

}  // namespace bench
