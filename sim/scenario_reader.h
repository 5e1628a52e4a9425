// Reads a TOML scenario (README.md has the format). Any fault in it is reported as
// "FILE:LINE: message" and nothing of it is used.
#pragma once

#include "scenario.h"

#include <string>

// The largest scenario file that is read: 1 MiB. A scenario of the format is a few kilobytes.
constexpr long MAX_SCENARIO_BYTES = 1L << 20;

// path as the user named it; the scenario's relative paths are taken from its folder. A scenario that
// comes with resumeFile, resumeText and resumed set (run --resume) keeps them, and its timeline is
// checked against the saved vessels up to a restart, which starts its own; a fault then ends with
// " (the run resumes SAVED)". Only a regular
// file of at most MAX_SCENARIO_BYTES is read, and it is opened without blocking: a folder, a FIFO or
// a device is refused as "FILE: is a folder, not a scenario file" and the like.
bool ReadScenarioFile(const std::string& path, Scenario* scenario, std::string* error);
// The same over text; name is used in messages, directory for relative paths (absolute).
bool ReadScenarioText(const std::string& text, const std::string& name, const std::string& directory,
                      Scenario* scenario, std::string* error);
