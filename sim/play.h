// play: the module in the terminal. The page as its character grid with its colours, panels and
// blinking, the six buttons with their labels, the module's keys, the input box as a prompt line, and
// keys to pause, change time acceleration, switch the focus and quit.
#pragma once

#include "locate.h"
#include "scenario.h"

#include <string>

struct PlayOptions {
    bool colour = true;        // NO_COLOR turns it off
    double acceleration = 1.0; // simulated seconds per real second at the start
    std::string record;        // --record: the session written here as a scenario; empty: none
};

// 0 on quit, 2 without a terminal (or one too small for the page), 3 when the world did not open or the
// record could not be written. On quit: the same report as run.
int PlayScenario(const Scenario& scenario, const SimPaths& paths, const PlayOptions& options);
