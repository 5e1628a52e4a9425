#include "step_benchmarks.h"

#include "countdown_world.h"
#include "host_floor.h"
#include "list_permutations.h"
#include "targets.h"

#include "host/host_driver.h"
#include "module_callbacks.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

namespace {

void StepWith(benchmark::State& state, int vessels, int events)
{
    BuildCountdownWorld(vessels, events);
    for (auto _ : state) opcPreStep(WORLD_TIME, 0.0, 0.0);
}

void Floor(benchmark::State& state)
{
    BuildCountdownWorld(30, 20);
    for (auto _ : state) benchmark::DoNotOptimize(FloorStep());
}

double TimedStep()
{
    auto start = std::chrono::steady_clock::now();
    opcPreStep(WORLD_TIME, 0.0, 0.0);
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

// Both sides rearrange the list before they time a step, so that the focus vessel and every record lie
// at the same places; only the permuted side's timed step finds the list changed.
void Reconcile(benchmark::State& state, bool permuted)
{
    BuildCountdownWorld(30, 20);
    ListPermutations permutations(30);
    for (auto _ : state) {
        permutations.ApplyNext();
        if (!permuted) opcPreStep(WORLD_TIME, 0.0, 0.0);
        state.SetIterationTime(TimedStep());
    }
}

}  // namespace

void RegisterStepBenchmarks()
{
    benchmark::RegisterBenchmark(STEP_MODULE, StepWith, 30, 20);
    benchmark::RegisterBenchmark(STEP_FLOOR, Floor);
    benchmark::RegisterBenchmark(STEP_VESSELS_1, StepWith, 1, 20);
    benchmark::RegisterBenchmark(STEP_VESSELS_10, StepWith, 10, 20);
    benchmark::RegisterBenchmark(STEP_EVENTS_0, StepWith, 30, 0);
    benchmark::RegisterBenchmark(STEP_EVENTS_10, StepWith, 30, 10);
    benchmark::RegisterBenchmark(RECONCILE_PERMUTED, Reconcile, true)->UseManualTime();
    benchmark::RegisterBenchmark(RECONCILE_UNCHANGED, Reconcile, false)->UseManualTime();
}

}  // namespace bench
