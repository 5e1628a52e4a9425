// play --record: what happened in a session, written as a scenario that `rider-sim run` replays: the
// run's settings, the vessels at the start, every action at the simulation time it was made (the
// scenario's own and the pilot's keys, buttons, entries and focus changes), and at the end one
// expectation per vessel of its propellant and of the page's state, so the replay checks itself.
#pragma once

#include "scenario.h"

#include <string>
#include <vector>

struct RecordedEnd {
    std::string vessel;
    double propellant = 0.0;   // kg
    bool focus = false;
    std::string state;         // the page's state, for the focus vessel
};

// The scenario as TOML text: settings and vessels of start, actions (times ascending), and the end.
std::string RecordedScenario(const Scenario& start, const std::vector<Action>& actions, double end,
                             const std::vector<RecordedEnd>& finish);
