// The world the step and redraw benchmarks run in: vessels in the host stand-in, the module's tables
// initialised as by a first draw, every vessel counting down, a table of sound events. Simulation time
// stands still, so every step of a benchmark does the same work.
#pragma once

namespace bench {

constexpr double WORLD_TIME = 1000.0;   // simulation s at which the world stands

// Event k's window: [EVENT_SPACING k + 2, EVENT_SPACING k + 6] s of remaining coast time. The gap
// between windows k and k + 1 holds EVENT_SPACING k + 9.
constexpr double EVENT_SPACING = 10.0;

// The remaining coast time of vessel i: inside the windows' overall span of an events-count table but
// in none of its windows, so a scan in table order visits every event.
double RemainingBetweenWindows(int vessel, int events);

// Empties the host and puts the module back to load, then builds vessels (main and hover groups),
// initialises the tables, fills the events table with events records, and starts every vessel's
// countdown. The first vessel has the focus. Nothing is stepped.
void BuildCountdownWorld(int vessels, int events);

}  // namespace bench
