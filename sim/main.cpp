// rider-sim: flies the Rider MFD module file in the host stand-in. Commands: demo, run, check,
// check-events, play (commands.h). README.md describes them, their options and exit codes.
#include "commands.h"
#include "runner.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifndef RIDER_VERSION
// Fallback for a build that defines no RIDER_VERSION; --version prints this text.
#define RIDER_VERSION "unknown"
#endif

namespace {

// "demo, run, check, check-events, play", the last two joined by last.
std::string CommandNames(const CLI::App& app, const char* last) {
    const std::vector<const CLI::App*> commands = app.get_subcommands({});
    std::string names;
    for (size_t i = 0; i < commands.size(); ++i)
        names += (i == 0 ? "" : i + 1 == commands.size() ? last : ", ") + commands[i]->get_name();
    return names;
}

// The command line's first argument that is no option (rider-sim's own options take no value), when it
// names no command; null otherwise.
const char* UnknownCommand(const CLI::App& app, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') continue;
        for (const CLI::App* command : app.get_subcommands({}))
            if (command->check_name(argv[i])) return nullptr;
        return argv[i];
    }
    return nullptr;
}

}  // namespace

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
    if (const char* unknown = UnknownCommand(app, argc, argv)) {
        std::fprintf(stderr, "rider-sim: unknown command '%s'; the commands are %s (rider-sim --help)\n", unknown,
                     CommandNames(app, ", ").c_str());
        return EXIT_BAD_INPUT;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::RequiredError& e) {
        if (!app.get_subcommands().empty()) return app.exit(e) == 0 ? EXIT_OK : EXIT_BAD_INPUT;
        std::fprintf(stderr, "rider-sim: a command is needed: %s (rider-sim --help)\n", CommandNames(app, " or ").c_str());
        return EXIT_BAD_INPUT;
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? EXIT_OK : EXIT_BAD_INPUT;
    }
    for (const std::unique_ptr<Command>& command : commands)
        if (command->Chosen()) return command->Run();
    return EXIT_BAD_INPUT;   // require_subcommand(1) leaves none unchosen
}
