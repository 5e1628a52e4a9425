// Reads a TOML scenario (README.md has the format). Any fault in it is reported as
// "FILE:LINE: message" and nothing of it is used.
#pragma once

#include "scenario.h"

#include <string>

// path as the user named it; the scenario's relative paths are taken from its folder.
bool ReadScenarioFile(const std::string& path, Scenario* scenario, std::string* error);
// The same over text; name is used in messages, directory for relative paths (absolute).
bool ReadScenarioText(const std::string& text, const std::string& name, const std::string& directory,
                      Scenario* scenario, std::string* error);
