// The scenario rider-sim flies for its real-time factor: 30 vessels, each started at t = 0 with a long
// countdown typed on its COAST line, 60 steps per simulated second, the host's redraw once per
// simulated second, the page observed only at those redraws.
#pragma once

#include <string>

namespace bench {

constexpr int SIM_VESSELS = 30;
constexpr int SIM_STEPS_PER_SECOND = 60;

// The scenario as TOML text, for a run of duration simulated seconds; after the starts the focus goes
// to the vessel at focusIndex. Where the focus stands matters: the end of every step looks the focus
// vessel up in the host's list.
std::string SimScenarioText(double duration, int focusIndex);

// Writes it to path; false when the file cannot be written.
bool WriteSimScenario(const std::string& path, double duration, int focusIndex);

}  // namespace bench
