// play: the module flown in the terminal, from the demo's vessel or a scenario.
#include "command_options.h"
#include "commands.h"
#include "demo_scenario.h"
#include "play.h"
#include "runner.h"

#include <cstdlib>

namespace {

// Shares the path and sound options with the run commands but fills PlayOptions itself, as it has
// no output folder, frames or WAV.
class PlayCommand : public Command {
public:
    explicit PlayCommand(CLI::App* app) {
        app_ = app->add_subcommand("play", "fly the module interactively in the terminal");
        app_->add_option("SCENARIO", file_, "scenario file; default: the demo's vessel, no actions");
        app_->add_option("--speed", acceleration_, "time acceleration at the start")->check(CLI::Range(0.1, 10000.0));
        app_->add_option("--record", record_, "write the session as a scenario FILE.toml that run replays");
        AddPathOptions(app_, &options_);
        AddSoundOption(app_, &options_);
        app_->footer("Example:\n  rider-sim play scenarios/pilot-cut.toml --speed 2 --record session.toml    # then: rider-sim run session.toml\n"
                     "Keys: s = - / l e (R/S Nxt Prv Set Inp Snd), F1-F6 or 1-6 the buttons, Space pause, [ ] slower/faster,\n"
                     "Tab next vessel, F7 save, F8 resume (the host saves, ends the session and resumes the save), q quit.\n"
                     "Needs a terminal on stdin and stdout.");
    }
    int Run() override;

private:
    CommonOptions options_;
    std::string file_, record_;
    double acceleration_ = 1.0;
};

int PlayCommand::Run() {
    Scenario scenario = DemoScenario();
    // Without a file the demo's vessel is kept, but its key presses are dropped so that they don't
    // mix with the player's. The duration of 1e7 s is about 115 days of simulated time; at the top
    // acceleration of 10000 it is still 1000 s.
    scenario.actions.clear();
    scenario.duration = 1e7;
    if (!file_.empty() && !ReadScenario(file_, &scenario)) return EXIT_BAD_INPUT;
    // Follows the read so that --sound overrides the file.
    ApplySoundOption(options_, &scenario);
    SimPaths paths;
    if (!Locate(options_, &paths)) return EXIT_RUN_FAILED;
    PlayOptions p;
    const char* noColour = std::getenv("NO_COLOR");
    // NO_COLOR set to an empty text counts as not set.
    p.colour = !(noColour && *noColour);
    p.acceleration = acceleration_;
    // Resolved now, against the folder the command was started in. No --record stays an empty text
    // and isn't turned into a path.
    p.record = record_.empty() ? "" : AbsolutePath(record_);
    return PlayScenario(scenario, paths, p);
}

}  // namespace

std::unique_ptr<Command> AddPlayCommand(CLI::App* app) { return std::make_unique<PlayCommand>(app); }
