// The host's sessions in a run: the first one (the scenario's vessels, or the saved scenario that run
// --resume names), and the saved scenarios a run starts from. The session actions themselves are the
// action driver's (ActionDriver::ChangeSession, in sessions.cpp): a save, a resume, a restart.
#pragma once

#include "scenario.h"

#include <host/host_driver.h>

#include <string>
#include <vector>

// The largest saved scenario --resume reads: 16 MiB. A save of 30 vessels is a few kilobytes; a block a
// pilot has edited may hold more, and the module skips what it cannot read.
constexpr long MAX_SAVED_SCENARIO_BYTES = 16L << 20;

// The scenario's own beginning as the host starts it: its vessels, fresh, its focus vessel, no block.
host::Scenario StartOf(const Scenario& scenario);

// The run's first session: the saved text it resumes, or StartOf(scenario). False and why.
bool StartFirstSession(const Scenario& scenario, std::string* error);

// Reads a saved scenario file as the host reads one: its text and its vessels (in list order, the
// focus marked). Only a regular file of at most MAX_SAVED_SCENARIO_BYTES, opened without blocking, is
// read; false and "FILE: why" or "FILE:LINE: why" when it cannot be read, does not parse, or holds no
// vessel.
bool ReadSavedScenario(const std::string& path, std::string* text, std::vector<VesselDef>* vessels,
                       std::string* error);
