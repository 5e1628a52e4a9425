// The scenario rider-sim flies for its real-time factor: 30 vessels, each started at t = 0 by the pilot
// (COAST and BURN typed, R/S) with countdowns that end one after another across the run, so that the
// run holds countdowns through the default sound events' windows, cues, ignitions, burns and their
// ends, not just coasting; the focus on the 30th vessel; 60 steps per simulated second.
#pragma once

#include <string>

namespace bench {

constexpr int SIM_VESSELS = 30;
constexpr double SIM_DURATION = 600.0;   // simulated s

// The scenario as TOML text. observeRefresh: observe = "refresh" (the page decoded at the host's
// redraws only); otherwise rider-sim's defaults (the page observed after every step).
std::string SimScenarioText(bool observeRefresh);

// Writes it to path; false when the file cannot be written.
bool WriteSimScenario(const std::string& path, bool observeRefresh);

}  // namespace bench
