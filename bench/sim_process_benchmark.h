// rider-sim itself, as a user runs it: "rider-sim run SCENARIO --no-frames --no-wav -q" over the
// scenario of sim_scenario.h. One iteration runs a 1 s scenario and a longer one, one after the other;
// the difference of their wall times over the difference of their durations is the wall time of one
// simulated second, free of the start-up both runs share.
#pragma once

#include <string>

namespace bench {

// Registers the benchmark when simPath names the simulator; the scenarios are written into workFolder.
void RegisterSimProcessBenchmark(const std::string& simPath, const std::string& workFolder);

}  // namespace bench
