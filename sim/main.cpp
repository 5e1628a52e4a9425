// rider-sim: flies the Rider MFD module file in the host stand-in. Commands: demo, run, check-events,
// play. README.md describes them, their options and exit codes.
#include "check_events.h"
#include "demo_scenario.h"
#include "locate.h"
#include "number_text.h"
#include "output_files.h"
#include "play.h"
#include "runner.h"
#include "scenario_reader.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#ifndef RIDER_VERSION
#define RIDER_VERSION "unknown"
#endif

namespace {

struct CommonOptions {
    std::string root, module, out = "out", observe;
    bool json = false, quiet = false, noFrames = false, noWav = false, wavWholeRun = false;
};

void AddPathOptions(CLI::App* cmd, CommonOptions* o) {
    cmd->add_option("--root", o->root, "host root folder (Modules/, Sound/); default: beside the executable");
    cmd->add_option("--module", o->module, "module file to load; default: ROOT/Modules/Plugin/RiderMFD.so")
        ->check(CLI::Validator(ModuleFileProblem, ""));
}

void AddRunOptions(CLI::App* cmd, CommonOptions* o) {
    AddPathOptions(cmd, o);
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
    std::fprintf(stderr, "rider-sim: %s\n", error.c_str());
    return false;
}

int Run(const Scenario& scenario, const CommonOptions& o) {
    SimPaths paths;
    if (!Locate(o, &paths)) return EXIT_RUN_FAILED;
    RunOptions r;
    r.style.json = o.json;
    r.style.quiet = o.quiet;
    r.style.colour = !o.json && UseColour(stdout);
    r.outDir = AbsolutePath(o.out);   // before the run changes to the host root
    r.frames = !o.noFrames;
    r.wav = !o.noWav;
    r.wavWholeRun = o.wavWholeRun;
    r.observe = o.observe.empty() ? -1 : o.observe == "step";
    r.progress = !o.quiet && isatty(fileno(stderr));
    return RunScenario(scenario, paths, r);
}

bool ReadScenario(const std::string& file, Scenario* scenario) {
    std::string error;
    if (ReadScenarioFile(file, scenario, &error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"rider-sim: flies the Rider MFD module in a simulated host"};
    app.footer("Example:\n  rider-sim demo    # then: rider-sim COMMAND --help; man rider-sim");
    app.set_version_flag("--version", RIDER_VERSION);
    app.require_subcommand(1);

    CommonOptions demoOptions, runOptions, checkOptions, playOptions;
    CLI::App* demo = app.add_subcommand("demo", "fly the typical run: coast 10 s, burn 5 s, main at 80 %");
    AddRunOptions(demo, &demoOptions);
    demo->footer("Example:\n  rider-sim demo --out out    # timeline and report on stdout; frames, contact-sheet.png, cues.wav in out/");

    std::string scenarioFile;
    CLI::App* run = app.add_subcommand("run", "fly a TOML scenario and check its expectations");
    run->add_option("SCENARIO", scenarioFile, "scenario file")->required();
    AddRunOptions(run, &runOptions);
    run->footer("Example:\n  rider-sim run scenarios/two-vessels.toml --out out    # exit 0: every expectation met; 1: one was not\n"
                "Exit codes: 0 met, 1 an expectation not met, 2 bad command line or scenario, 3 the run could not be made.");

    std::string checkedFile;
    bool checkJson = false, checkQuiet = false;
    CLI::App* checkScenario = app.add_subcommand("check", "check a TOML scenario without running it");
    checkScenario->add_option("SCENARIO", checkedFile, "scenario file")->required();
    checkScenario->add_flag("--json", checkJson, "the outcome as one JSON line");
    checkScenario->add_flag("-q,--quiet", checkQuiet, "print nothing on stdout; a fault still goes to stderr");
    checkScenario->footer("Example:\n  rider-sim check scenarios/two-vessels.toml    # exit 0: it would run; 2: FILE:LINE: what is wrong");

    std::string eventsFile;
    double step = 1.0 / 60.0;
    CLI::App* check = app.add_subcommand("check-events", "explain a sound events file with the module's reader");
    check->add_option("FILE", eventsFile, "sound events file")->required();
    check->add_option("--step", step, "step length in s, for the gap between windows")
        ->capture_default_str()
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                char* end = nullptr;
                double v = std::strtod(text.c_str(), &end);
                if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v <= 0.0)
                    return "the step must be a positive number of seconds, not " + text;
                return "";
            },
            "S > 0"));
    check->add_flag("--json", checkOptions.json, "records, warnings and result as JSON lines");
    check->add_flag("-q,--quiet", checkOptions.quiet, "print only a refusal, on stderr");
    AddPathOptions(check, &checkOptions);
    check->footer("Example:\n  rider-sim check-events Sound/Rozez_UZA/SoundEvents.txt --step 0.0625\n"
                  "Exit codes: 0 the module adopts the file, 1 it refuses it (or it does not open), 2 bad command line.");

    std::string playFile;
    double acceleration = 1.0;
    CLI::App* play = app.add_subcommand("play", "fly the module interactively in the terminal");
    play->add_option("SCENARIO", playFile, "scenario file; default: the demo's vessel, no actions");
    play->add_option("--speed", acceleration, "time acceleration at the start")->check(CLI::Range(0.1, 10000.0));
    std::string recordFile;
    play->add_option("--record", recordFile, "write the session as a scenario FILE.toml that run replays");
    AddPathOptions(play, &playOptions);
    play->footer("Example:\n  rider-sim play scenarios/pilot-cut.toml --speed 2 --record session.toml    # then: rider-sim run session.toml\n"
                 "Keys: s = - / l e (R/S Nxt Prv Set Inp Snd), F1-F6 or 1-6 the buttons, Space pause, [ ] slower/faster,\n"
                 "Tab next vessel, q quit. Needs a terminal on stdin and stdout.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? EXIT_OK : EXIT_BAD_INPUT;
    }

    if (*demo) return Run(DemoScenario(), demoOptions);
    if (*run) {
        Scenario scenario;
        if (!ReadScenario(scenarioFile, &scenario)) return EXIT_BAD_INPUT;
        return Run(scenario, runOptions);
    }
    if (*checkScenario) {
        Scenario scenario;
        std::string error;
        if (!ReadScenarioFile(checkedFile, &scenario, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            if (checkJson && !checkQuiet)
                std::printf("%s\n", JsonLine().Add("type", "scenario").Add("file", checkedFile).Add("valid", false)
                                        .Add("message", error).Text().c_str());
            return EXIT_BAD_INPUT;
        }
        if (checkQuiet) return EXIT_OK;
        const std::string summary = std::to_string(scenario.vessels.size()) + " vessel(s), " +
                                    std::to_string(scenario.actions.size()) + " action(s), " +
                                    std::to_string(scenario.expectations.size()) + " expectation(s), " +
                                    ShortestText(scenario.duration) + " s in steps of " + ShortestText(scenario.step) + " s";
        if (checkJson)
            std::printf("%s\n", JsonLine().Add("type", "scenario").Add("file", checkedFile).Add("valid", true)
                                    .Add("vessels", static_cast<int>(scenario.vessels.size()))
                                    .Add("actions", static_cast<int>(scenario.actions.size()))
                                    .Add("expectations", static_cast<int>(scenario.expectations.size()))
                                    .Add("duration", scenario.duration).Add("step", scenario.step).Text().c_str());
        else
            std::printf("%s: a valid scenario: %s\n", checkedFile.c_str(), summary.c_str());
        return EXIT_OK;
    }
    if (*check) {
        SimPaths paths;
        std::string error;
        CheckEventsOptions c;
        c.style.json = checkOptions.json;
        c.style.quiet = checkOptions.quiet;
        c.step = step;
        if (LocatePaths(checkOptions.root, "", &paths, &error)) c.root = paths.root;
        return CheckEvents(eventsFile, c);
    }
    Scenario scenario = DemoScenario();
    scenario.actions.clear();
    scenario.duration = 1e7;
    if (!playFile.empty() && !ReadScenario(playFile, &scenario)) return EXIT_BAD_INPUT;
    SimPaths paths;
    if (!Locate(playOptions, &paths)) return EXIT_RUN_FAILED;
    PlayOptions p;
    const char* noColour = std::getenv("NO_COLOR");
    p.colour = !(noColour && *noColour);
    p.acceleration = acceleration;
    p.record = recordFile.empty() ? "" : AbsolutePath(recordFile);
    return PlayScenario(scenario, paths, p);
}
