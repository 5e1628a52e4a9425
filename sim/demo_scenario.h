// The built-in demo: the typical run on one vessel, through keys and typed entries only.
#pragma once

#include "scenario.h"

Scenario DemoScenario();
