// The options the commands share, and what they do with them before their work: find the host root
// and the module file, read the scenario file.
#pragma once

#include "locate.h"
#include "scenario.h"

#include <CLI/CLI.hpp>

#include <string>

struct CommonOptions {
    std::string root, module, out = "out", observe;
    std::string sound;   // --sound as given; empty: the scenario's
    bool json = false, quiet = false, noFrames = false, noWav = false, wavWholeRun = false;
};

// --root and --module.
void AddPathOptions(CLI::App* cmd, CommonOptions* o);
// Those, --sound, and the options of a run's output (demo, run).
void AddRunOptions(CLI::App* cmd, CommonOptions* o);
// --sound (demo, run, play).
void AddSoundOption(CLI::App* cmd, CommonOptions* o);
// The scenario's sound add-ons, as --sound names them when given: the command line wins.
void ApplySoundOption(const CommonOptions& o, Scenario* scenario);

// The paths the options name; false after saying why on stderr.
bool Locate(const CommonOptions& o, SimPaths* paths);
// The scenario file; false after saying why ("FILE:LINE: ...") on stderr.
bool ReadScenario(const std::string& file, Scenario* scenario);
// Flies the scenario as demo and run do; their exit code.
int RunWithOptions(Scenario scenario, const CommonOptions& o);
