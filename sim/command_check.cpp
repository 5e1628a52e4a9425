// check and check-events: a scenario file checked without running it, and a sound events file
// explained with the module's own reader.
#include "check_events.h"
#include "command_options.h"
#include "commands.h"
#include "number_text.h"
#include "runner.h"
#include "scenario_reader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Takes the file through ReadScenarioFile, which the run command also reaches through
// ReadScenario. It locates no host root and loads no module, so it works where neither is
// installed.
class CheckCommand : public Command {
public:
    // CLI11 keeps references to the members bound here and writes them during the parse, so the
    // object must stay at one address until Run. The unique_ptr from AddCheckCommand can move
    // without moving the object.
    explicit CheckCommand(CLI::App* app) {
        app_ = app->add_subcommand("check", "check a TOML scenario without running it");
        app_->add_option("SCENARIO", file_, "scenario file")->required();
        app_->add_flag("--json", json_, "the outcome as one JSON line");
        app_->add_flag("-q,--quiet", quiet_, "print nothing on stdout; a fault still goes to stderr");
        app_->footer("Example:\n  rider-sim check scenarios/two-vessels.toml    # exit 0: it would run; 2: FILE:LINE: what is wrong");
    }
    int Run() override;

private:
    std::string file_;
    bool json_ = false, quiet_ = false;
};

// The exit code carries the result in every output mode; --json and --quiet change only what is
// printed.
int CheckCommand::Run() {
    Scenario scenario;
    std::string error;
    if (!ReadScenarioFile(file_, &scenario, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        // With both --json and --quiet, quiet wins: stdout stays empty and the fault is told on
        // stderr alone.
        if (json_ && !quiet_)
            std::printf("%s\n", JsonLine().Add("type", "scenario").Add("file", file_).Add("valid", false)
                                    .Add("message", error).Text().c_str());
        return EXIT_BAD_INPUT;
    }
    if (quiet_) return EXIT_OK;
    // Used by the plain line only, since JSON gets the same numbers as separate fields. One vessel
    // with nine actions and no checks begins "1 vessel(s), 9 action(s), 0 expectation(s)".
    const std::string summary = std::to_string(scenario.vessels.size()) + " vessel(s), " +
                                std::to_string(scenario.actions.size()) + " action(s), " +
                                std::to_string(scenario.expectations.size()) + " expectation(s), " +
                                ShortestText(scenario.duration) + " s in steps of " + ShortestText(scenario.step) + " s";
    if (json_)
        std::printf("%s\n", JsonLine().Add("type", "scenario").Add("file", file_).Add("valid", true)
                                .Add("vessels", static_cast<int>(scenario.vessels.size()))
                                .Add("actions", static_cast<int>(scenario.actions.size()))
                                .Add("expectations", static_cast<int>(scenario.expectations.size()))
                                .Add("duration", scenario.duration).Add("step", scenario.step).Text().c_str());
    else
        std::printf("%s: a valid scenario: %s\n", file_.c_str(), summary.c_str());
    return EXIT_OK;
}

// A CLI11 validator: an empty return accepts the text, any other return is the error shown to the
// user.
std::string PositiveSeconds(std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The whole text must be one number. "1/60" stops at the slash and "0.5s" at the s, so both
    // are refused, as is empty text, where end never moves. strtod also reads "inf" and "nan", and
    // turns "1e999" into infinity; isfinite refuses these.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v <= 0.0)
        return "the step must be a positive number of seconds, not " + text;
    return "";
}

class CheckEventsCommand : public Command {
public:
    explicit CheckEventsCommand(CLI::App* app) {
        app_ = app->add_subcommand("check-events", "explain a sound events file with the module's reader");
        app_->add_option("FILE", file_, "sound events file")->required();
        app_->add_option("--step", step_, "step length in s, for the gap between windows")
            ->capture_default_str()
            ->check(CLI::Validator(PositiveSeconds, "S > 0"));
        app_->add_flag("--json", options_.json, "records, warnings and result as JSON lines");
        app_->add_flag("-q,--quiet", options_.quiet, "print only a refusal, on stderr");
        AddPathOptions(app_, &options_);
        app_->footer("Example:\n  rider-sim check-events Sound/Rozez_UZA/SoundEvents.txt --step 0.0625\n"
                     "Exit codes: 0 the module adopts the file, 1 it refuses it (or it does not open), 2 bad command line.");
    }
    // Copies the parsed values into the options CheckEvents takes; its 0 or 1 becomes the exit
    // code.
    int Run() override {
        SimPaths paths;
        std::string error;
        CheckEventsOptions c;
        c.style.json = options_.json;
        c.style.quiet = options_.quiet;
        c.step = step_;
        // A root that can't be located does not end the check: c.root stays empty and the events
        // file is still read and explained.
        if (LocatePaths(options_.root, "", &paths, &error)) c.root = paths.root;
        return CheckEvents(file_, c);
    }

private:
    CommonOptions options_;
    std::string file_;
    // Run copies this over the default in CheckEventsOptions, so this value is the one that
    // counts, and the one --help shows.
    double step_ = 1.0 / 60.0;
};

}  // namespace

std::unique_ptr<Command> AddCheckCommand(CLI::App* app) { return std::make_unique<CheckCommand>(app); }
std::unique_ptr<Command> AddCheckEventsCommand(CLI::App* app) { return std::make_unique<CheckEventsCommand>(app); }
