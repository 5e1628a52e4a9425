// demo and run: a scenario flown through the module file, the built-in one or a file's.
#include "command_options.h"
#include "commands.h"
#include "demo_scenario.h"
#include "runner.h"
#include "sessions.h"

#include <cstdio>

namespace {

// Takes no scenario file, so it has no reading step that could fail with EXIT_BAD_INPUT.
class DemoCommand : public Command {
public:
    explicit DemoCommand(CLI::App* app) {
        app_ = app->add_subcommand("demo", "fly the typical run: coast 10 s, burn 5 s, main at 80 %");
        AddRunOptions(app_, &options_);
        app_->footer("Example:\n  rider-sim demo --out out    # timeline and report on stdout; frames, contact-sheet.png, cues.wav in out/");
    }
    // The scenario is built when the command runs. Its R/S press comes at 5 s, so the 10 s coast
    // ends at 15 s and the 5 s burn at 20 s, within the 30 s duration.
    int Run() override { return RunWithOptions(DemoScenario(), options_); }

private:
    CommonOptions options_;
};

// Both input files are read before RunWithOptions starts, so a fault in either ends the command
// before any path is located.
class RunCommand : public Command {
public:
    explicit RunCommand(CLI::App* app) {
        app_ = app->add_subcommand("run", "fly a TOML scenario and check its expectations");
        app_->add_option("SCENARIO", file_, "scenario file")->required();
        app_->add_option("--resume", resume_, "start from a saved scenario FILE.scn (a saved-N.scn): the host resumes it, "
                                              "then the scenario's actions are played");
        AddRunOptions(app_, &options_);
        app_->footer("Example:\n  rider-sim run scenarios/two-vessels.toml --out out    # exit 0: every expectation met; 1: one was not\n"
                     "Exit codes: 0 met, 1 an expectation not met, 2 bad command line or scenario, 3 the run could not be made.");
    }
    int Run() override {
        Scenario scenario;
        // The order matters: ResumeFrom fills the resumed vessels in the same Scenario that
        // ReadScenario then reads into. When the first fails, the second is skipped, and each has
        // printed its own reason.
        if (!ResumeFrom(&scenario) || !ReadScenario(file_, &scenario)) return EXIT_BAD_INPUT;
        return RunWithOptions(scenario, options_);
    }

private:
    // The saved file read now, before the run clears its output folder (which may hold it); the
    // scenario is then read and checked against its vessels.
    bool ResumeFrom(Scenario* scenario) const {
        // No --resume is a success: the resume fields keep their defaults and the run starts from
        // the scenario itself.
        if (resume_.empty()) return true;
        std::string error;
        // Stored as an absolute path so that it still names the same file after the run changes
        // its working folder.
        scenario->resumeFile = AbsolutePath(resume_);
        if (ReadSavedScenario(resume_, &scenario->resumeText, &scenario->resumed, &error)) return true;
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }

    CommonOptions options_;
    std::string file_, resume_;
};

}  // namespace

std::unique_ptr<Command> AddDemoCommand(CLI::App* app) { return std::make_unique<DemoCommand>(app); }
std::unique_ptr<Command> AddRunCommand(CLI::App* app) { return std::make_unique<RunCommand>(app); }
