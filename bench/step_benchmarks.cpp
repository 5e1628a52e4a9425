/*
 * Times the module's step routine and the floor function over the same worlds, and a step after
 * the vessel list is rearranged against one over an unchanged list. When a benchmark runs, it
 * picks its subject, has BuildWorld set the scene untimed and then enters its loop. The subjects
 * are shared between benchmarks, so each run builds its world anew.
 */
#include "step_benchmarks.h"

#include "list_permutations.h"
#include "subjects.h"
#include "targets.h"

#include "host/host_driver.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

namespace {

Subject& Of(Platform platform) { return platform == Platform::Trivial ? TrivialSubject() : HostSubject(); }

// On failure the benchmark is marked as skipped with BuildWorld's message, and the caller must
// return without entering its loop.
bool Built(benchmark::State& state, Subject& subject, const WorldDesc& world)
{
    std::string error;
    if (BuildWorld(subject, world, &error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void Step(benchmark::State& state, Platform platform, StepCase c)
{
    Subject& subject = Of(platform);
    if (!Built(state, subject, WorldOf(c))) return;
    for (auto _ : state) subject.preStep(WORLD_TIME, 0.0, 0.0);
}

void Floor(benchmark::State& state, Platform platform, StepCase c)
{
    Subject& subject = Of(platform);
    const WorldDesc world = WorldOf(c);
    if (!Built(state, subject, world)) return;
    // DoNotOptimize keeps the result in use, so the compiler cannot drop it as dead.
    for (auto _ : state) benchmark::DoNotOptimize(subject.floor(world.burning ? 1 : 0));
}

double TimedStep(Subject& subject)
{
    auto start = std::chrono::steady_clock::now();
    subject.preStep(WORLD_TIME, 0.0, 0.0);
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

// Both sides time one step the same way. The permuted side rearranges the list before it, so the
// step finds every vessel at a new index; the baseline's list and focus never change.
void Reconcile(benchmark::State& state, bool permuted)
{
    Subject& subject = HostSubject();
    if (!Built(state, subject, WorldDesc{30, 0, false})) return;
    ListPermutations permutations(30);
    for (auto _ : state) {
        // The rearranging stays outside TimedStep's two clock readings, so its cost is not in the
        // recorded time.
        if (permuted) permutations.ApplyNext();
        state.SetIterationTime(TimedStep(subject));
    }
}

}  // namespace

WorldDesc WorldOf(StepCase c)
{
    // The focus is a zero-based index: 29 is the 30th vessel. With 100 listed, BuildWorld starts
    // only the first 30, so focus 99 lies on a vessel that was listed but not started.
    switch (c) {
    case StepCase::FocusFirst: return {30, 0, false};
    case StepCase::FocusThirtieth: return {30, 29, false};
    case StepCase::Burning: return {30, 29, true};
    case StepCase::HundredListed: return {100, 99, false};
    }
    return {};
}

void RegisterStepBenchmarks()
{
    for (int k = 0; k < STEP_CASES; ++k) {
        const StepCase c = static_cast<StepCase>(k);
        benchmark::RegisterBenchmark(StepName(c, STEP_MODULE).c_str(), Step, Platform::HostStandIn, c);
        benchmark::RegisterBenchmark(StepName(c, STEP_FLOOR).c_str(), Floor, Platform::HostStandIn, c);
        benchmark::RegisterBenchmark(StepName(c, STEP_TRIVIAL_MODULE).c_str(), Step, Platform::Trivial, c);
        benchmark::RegisterBenchmark(StepName(c, STEP_TRIVIAL_FLOOR).c_str(), Floor, Platform::Trivial, c);
    }
    // Reconcile sets its own iteration times. Without UseManualTime the library would go by its
    // own clock, which includes the permutation.
    benchmark::RegisterBenchmark(RECONCILE_PERMUTED, Reconcile, true)->UseManualTime();
    benchmark::RegisterBenchmark(RECONCILE_UNCHANGED, Reconcile, false)->UseManualTime();
}

}  // namespace bench
