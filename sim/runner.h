// Flies a scenario through the module file: actions at their times, a step loop, the page read back,
// the timeline, frames, the cue mix, the burn report and the expectations.
#pragma once

#include "locate.h"
#include "scenario.h"
#include "timeline.h"

#include <string>

// Exit codes of run and demo (README.md).
constexpr int EXIT_OK = 0;
constexpr int EXIT_EXPECTATION_FAILED = 1;
constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_RUN_FAILED = 3;

struct RunOptions {
    OutputStyle style;
    std::string outDir;      // absolute; empty: nothing written
    bool frames = true;      // PNG frames and the contact sheet
    bool wav = true;         // the cue mix
    bool wavWholeRun = false;   // the mix covers the whole run, not only up to a second after the last cue
    int observe = -1;        // -1: as the scenario says; 0: at the host's redraws; 1: every step
    bool progress = false;   // a progress line on stderr
};

int RunScenario(const Scenario& scenario, const SimPaths& paths, const RunOptions& options);
