#include "sim_process_benchmark.h"

#include "sim_scenario.h"
#include "targets.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

extern char** environ;

namespace bench {

namespace {

constexpr double SHORT_RUN = 1.0;      // simulated s
constexpr double LONG_RUN = 1201.0;    // simulated s

struct SimRuns {
    std::string sim;
    std::string shortScenario[2];   // by focus: the first vessel, the last
    std::string longScenario[2];
};

SimRuns& Runs()
{
    static SimRuns runs;
    return runs;
}

const int FOCUS_INDEX[2] = {0, SIM_VESSELS - 1};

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

void SimulatedSecond(benchmark::State& state, int focus)
{
    for (auto _ : state) {
        double shortRun = TimedRun(Runs().shortScenario[focus]);
        double longRun = TimedRun(Runs().longScenario[focus]);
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
    for (int focus = 0; focus < 2; ++focus) {
        std::string stem = workFolder + "/rtf-focus" + std::to_string(FOCUS_INDEX[focus]);
        runs.shortScenario[focus] = stem + "-short.toml";
        runs.longScenario[focus] = stem + "-long.toml";
        if (!WriteSimScenario(runs.shortScenario[focus], SHORT_RUN, FOCUS_INDEX[focus]) ||
            !WriteSimScenario(runs.longScenario[focus], LONG_RUN, FOCUS_INDEX[focus])) {
            fprintf(stderr, "rider-bench: cannot write the simulator's scenarios into %s\n", workFolder.c_str());
            return;
        }
    }
    benchmark::RegisterBenchmark(SIM_SECOND, SimulatedSecond, 0)->UseManualTime()->Iterations(1);
    benchmark::RegisterBenchmark(SIM_SECOND_LAST_FOCUS, SimulatedSecond, 1)->UseManualTime()->Iterations(1);
}

}  // namespace bench
