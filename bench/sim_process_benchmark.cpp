#include "sim_process_benchmark.h"

#include "sim_scenario.h"
#include "targets.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

extern char** environ;

namespace bench {

namespace {

struct SimRuns {
    std::string sim;
    std::string scenario[2];   // default settings, observe = "refresh"
};

SimRuns& Runs()
{
    static SimRuns runs;
    return runs;
}

// Wall seconds of one run, or a negative value when it did not run to a clean end.
double TimedRun(const std::string& scenario)
{
    const char* args[] = {Runs().sim.c_str(), "run", scenario.c_str(), "--no-frames", "--no-wav", "-q", nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, args[0], nullptr, nullptr, const_cast<char* const*>(args), environ) != 0) return -1.0;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The time recorded is the wall time of one simulated second, the whole run's over its duration.
void WholeRun(benchmark::State& state, int mode)
{
    for (auto _ : state) {
        double wall = TimedRun(Runs().scenario[mode]);
        if (wall < 0.0) {
            state.SkipWithError("rider-sim did not run the scenario to a clean end");
            return;
        }
        state.SetIterationTime(wall / SIM_DURATION);
    }
}

}  // namespace

void RegisterSimProcessBenchmark(const std::string& simPath, const std::string& workFolder)
{
    if (simPath.empty()) return;
    SimRuns& runs = Runs();
    runs.sim = simPath;
    const char* const stems[2] = {"/rtf-default.toml", "/rtf-refresh.toml"};
    for (int mode = 0; mode < 2; ++mode) {
        runs.scenario[mode] = workFolder + stems[mode];
        if (!WriteSimScenario(runs.scenario[mode], mode == 1)) {
            fprintf(stderr, "rider-bench: cannot write the simulator's scenarios into %s\n", workFolder.c_str());
            return;
        }
    }
    benchmark::RegisterBenchmark(SIM_SECOND, WholeRun, 0)->UseManualTime()->Iterations(1);
    benchmark::RegisterBenchmark(SIM_SECOND_REFRESH, WholeRun, 1)->UseManualTime()->Iterations(1);
}

}  // namespace bench
