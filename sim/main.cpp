// rider-sim: flies the Rider MFD module file in the host stand-in. Commands: demo, run, check,
// check-events, play (commands.h). README.md describes them, their options and exit codes.
#include "commands.h"
#include "runner.h"

#include <memory>
#include <vector>

#ifndef RIDER_VERSION
#define RIDER_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    CLI::App app{"rider-sim: flies the Rider MFD module in a simulated host"};
    app.footer("Example:\n  rider-sim demo    # then: rider-sim COMMAND --help; man rider-sim");
    app.set_version_flag("--version", RIDER_VERSION);
    app.require_subcommand(1);
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(AddDemoCommand(&app));
    commands.push_back(AddRunCommand(&app));
    commands.push_back(AddCheckCommand(&app));
    commands.push_back(AddCheckEventsCommand(&app));
    commands.push_back(AddPlayCommand(&app));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? EXIT_OK : EXIT_BAD_INPUT;
    }
    for (const std::unique_ptr<Command>& command : commands)
        if (command->Chosen()) return command->Run();
    return EXIT_BAD_INPUT;   // require_subcommand(1) leaves none unchosen
}
