// rider-sim itself, as a user runs it: "rider-sim run SCENARIO --no-frames --no-wav -q" over the
// scenario of sim_scenario.h. One iteration runs a 1 s scenario and a longer one, one after the other;
// the difference of their wall times over the difference of their durations is the wall time of one
// simulated second, free of the start-up both runs share. The figure is taken with the focus on the
// first vessel (the scenario's own focus vessel); a second benchmark puts it on the last, the worst
// place for the focus lookup at the end of each step.
#pragma once

#include <string>

namespace bench {

// Registers the benchmark when simPath names the simulator; the scenarios are written into workFolder.
void RegisterSimProcessBenchmark(const std::string& simPath, const std::string& workFolder);

}  // namespace bench
