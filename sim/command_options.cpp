/*
 * Binds the shared options to the fields of a CommonOptions and, once the command line is parsed,
 * turns those fields into paths, a scenario and a run. CLI11 writes through references to the
 * fields, so the CommonOptions must outlive the parse. Locate and ReadScenario print their own
 * failures, which leaves the caller only an exit code to choose.
 */
#include "command_options.h"

#include "output_files.h"
#include "runner.h"
#include "scenario_reader.h"

#include <cstdio>
#include <unistd.h>

void AddPathOptions(CLI::App* cmd, CommonOptions* o) {
    cmd->add_option("--root", o->root, "host root folder (Modules/, Sound/); default: beside the executable");
    cmd->add_option("--module", o->module, "module file to load; default: ROOT/Modules/Plugin/RiderMFD.so")
        ->check(CLI::Validator(ModuleFileProblem, ""));
}

void AddSoundOption(CLI::App* cmd, CommonOptions* o) {
    cmd->add_option("--sound", o->sound,
                    "sound add-ons loaded before the module (true: orbitersound; false: none; both: the module "
                    "plays through OrbiterSound); default: the scenario's")
        ->check(CLI::Validator(SoundOptionProblem, "{orbitersound,xrsound,both,true,false}"));
}

// Call it after the scenario file is read, or the file's own choice could replace the one given
// here. The name has already been through the validator of --sound.
void ApplySoundOption(const CommonOptions& o, Scenario* scenario) {
    if (!o.sound.empty()) SoundChoiceNamed(o.sound, &scenario->sound);
}

void AddRunOptions(CLI::App* cmd, CommonOptions* o) {
    AddPathOptions(cmd, o);
    AddSoundOption(cmd, o);
    cmd->add_option("--out", o->out, "output folder for frames, contact sheet and cue mix")->capture_default_str()
        ->check(CLI::Validator(OutputFolderProblem, ""));
    cmd->add_flag("--no-frames", o->noFrames, "write no PNG frames and no contact sheet");
    cmd->add_flag("--no-wav", o->noWav, "write no WAV of the cues");
    cmd->add_flag("--wav-whole-run", o->wavWholeRun,
                  "the WAV covers the whole run (default: from 0 to a second after the last cue ends)");
    cmd->add_option("--observe", o->observe, "read the page every step or only at the host's redraws")
        ->check(CLI::IsMember({"step", "refresh"}));
    cmd->add_flag("--json", o->json, "timeline and report as JSON lines");
    cmd->add_flag("-q,--quiet", o->quiet, "print nothing on stdout; failures still go to stderr");
}

bool Locate(const CommonOptions& o, SimPaths* paths) {
    std::string error;
    if (LocatePaths(o.root, o.module, paths, &error)) return true;
    // The program name is added here but not in ReadScenario, whose messages already start with
    // the file.
    std::fprintf(stderr, "rider-sim: %s\n", error.c_str());
    return false;
}

bool ReadScenario(const std::string& file, Scenario* scenario) {
    std::string error;
    if (ReadScenarioFile(file, scenario, &error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

// Takes the scenario by value, so the sound override stays in this copy.
int RunWithOptions(Scenario scenario, const CommonOptions& o) {
    ApplySoundOption(o, &scenario);
    SimPaths paths;
    if (!Locate(o, &paths)) return EXIT_RUN_FAILED;
    RunOptions r;
    r.style.json = o.json;
    r.style.quiet = o.quiet;
    // JSON lines must stay free of colour codes, so --json rules colour out before stdout is
    // asked.
    r.style.colour = !o.json && UseColour(stdout);
    r.outDir = AbsolutePath(o.out);   // before the run changes to the host root
    r.frames = !o.noFrames;
    r.wav = !o.noWav;
    r.wavWholeRun = o.wavWholeRun;
    // Three states: -1 when the option is absent, 1 for "step", 0 for "refresh". IsMember has
    // refused other words during the parse.
    r.observe = o.observe.empty() ? -1 : o.observe == "step";
    // Progress goes to stderr only when that is a terminal, so a redirected log doesn't fill with
    // it.
    r.progress = !o.quiet && isatty(fileno(stderr));
    return RunScenario(scenario, paths, r);
}
