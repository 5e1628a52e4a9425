// rider-sim itself, as a user runs it: "rider-sim run SCENARIO --no-frames --no-wav -q" over the
// scenario of sim_scenario.h, once on rider-sim's default settings and once with observe = "refresh".
// One iteration is one whole run, start-up included: the process is spawned and waited for.
#pragma once

#include <string>

namespace bench {

// Registers the benchmarks when simPath names the simulator; the scenarios are written into workFolder.
void RegisterSimProcessBenchmark(const std::string& simPath, const std::string& workFolder);

}  // namespace bench
