// The host stand-in's saved scenario as text: written from the world, read back into a Scenario.
#pragma once

#include "module_code.h"
#include "world.h"

#include <string>

namespace host {

// The world as a saved scenario: the date and time, every vessel, then each saver's block between
// BEGIN_<module> and END, written by the module's own opcSaveState.
std::string ScenarioText(const World& world, const std::vector<StateSaver>& savers);

}  // namespace host
