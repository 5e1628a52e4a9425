// rider-sim's commands: each adds itself to the command line with its options, and runs when chosen.
// main() adds them in the order --help lists them and runs the one the command line names.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>

class Command {
public:
    virtual ~Command() = default;
    // The exit code (runner.h's EXIT_*; check-events and play have their own, README.md lists them).
    virtual int Run() = 0;
    bool Chosen() const { return app_ != nullptr && app_->parsed(); }

protected:
    CLI::App* app_ = nullptr;   // the subcommand
};

std::unique_ptr<Command> AddDemoCommand(CLI::App* app);          // demo: the built-in scenario
std::unique_ptr<Command> AddRunCommand(CLI::App* app);           // run SCENARIO
std::unique_ptr<Command> AddCheckCommand(CLI::App* app);         // check SCENARIO, without running it
std::unique_ptr<Command> AddCheckEventsCommand(CLI::App* app);   // check-events FILE
std::unique_ptr<Command> AddPlayCommand(CLI::App* app);          // play [SCENARIO] in the terminal
