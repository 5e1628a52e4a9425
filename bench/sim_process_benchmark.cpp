#include "sim_process_benchmark.h"

#include "sim_scenario.h"
#include "targets.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>

extern char** environ;

namespace bench {

namespace {

constexpr double SHORT_RUN = 1.0;      // simulated s
constexpr double LONG_RUN = 1201.0;    // simulated s

struct SimRuns {
    std::string sim;
    std::string shortScenario;
    std::string longScenario;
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

void SimulatedSecond(benchmark::State& state)
{
    for (auto _ : state) {
        double shortRun = TimedRun(Runs().shortScenario);
        double longRun = TimedRun(Runs().longScenario);
        if (shortRun < 0.0 || longRun < 0.0) {
            state.SkipWithError("rider-sim did not run the scenario to a clean end");
            return;
        }
        state.SetIterationTime((longRun - shortRun) / (LONG_RUN - SHORT_RUN));
    }
}

}  // namespace

void RegisterSimProcessBenchmark(const std::string& simPath, const std::string& workFolder)
{
    if (simPath.empty()) return;
    SimRuns& runs = Runs();
    runs.sim = simPath;
    runs.shortScenario = workFolder + "/rtf-short.toml";
    runs.longScenario = workFolder + "/rtf-long.toml";
    if (!WriteSimScenario(runs.shortScenario, SHORT_RUN) || !WriteSimScenario(runs.longScenario, LONG_RUN)) {
        fprintf(stderr, "rider-bench: cannot write the simulator's scenarios into %s\n", workFolder.c_str());
        return;
    }
    benchmark::RegisterBenchmark(SIM_SECOND, SimulatedSecond)->UseManualTime()->Iterations(1);
}

}  // namespace bench
