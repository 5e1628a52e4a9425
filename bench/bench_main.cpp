// The benchmark suite: the allocation count first (it must see the module file's load), then every
// benchmark repeated, the repetitions of all of them interleaved in random order; then each target
// with its cases on stdout. Google Benchmark's own flags may follow and override the defaults below
// (for example --benchmark_out=FILE for every repetition in JSON).
#include "allocation_run.h"
#include "bench_results.h"
#include "collecting_reporter.h"
#include "redraw_benchmarks.h"
#include "sim_process_benchmark.h"
#include "step_benchmarks.h"
#include "subjects.h"
#include "targets.h"

#include "host/host_driver.h"

#include <benchmark/benchmark.h>

#include <stdio.h>

#include <string>
#include <vector>

namespace {

const char* const DEFAULT_FLAGS[] = {
    "--benchmark_repetitions=11",
    "--benchmark_enable_random_interleaving=true",
    "--benchmark_min_time=0.05",
};

// The host loads its sound add-on before its modules.
void PrepareHost()
{
    std::string error;
    if (host::LoadSoundAddon(RIDER_SOUND_ADDON_PATH, &error) == nullptr) {
        fprintf(stderr, "rider-bench: sound add-on not loaded: %s\n", error.c_str());
    }
}

std::string SimFile()
{
    return RIDER_SIM_FILE;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args = {argv[0]};
    for (const char* flag : DEFAULT_FLAGS) args.push_back(const_cast<char*>(flag));
    for (int k = 1; k < argc; ++k) args.push_back(argv[k]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

    const std::string work = std::string(RIDER_BENCH_WORK_FOLDER) + "/work";
    std::string error;
    if (!bench::PrepareWorkFolder(work, &error)) {
        fprintf(stderr, "rider-bench: %s\n", error.c_str());
        return 1;
    }
    PrepareHost();
    bench::Results results;
    const bench::AllocationRun run = bench::CountRunAllocations();
    if (!run.error.empty()) fprintf(stderr, "rider-bench: allocation count: %s\n", run.error.c_str());
    bench::RecordAllocations(run, results);
    if (!bench::TrivialSubject().Ready()) fprintf(stderr, "rider-bench: %s\n", bench::TrivialSubject().error.c_str());

    bench::RegisterStepBenchmarks();
    bench::RegisterRedrawBenchmarks();
    bench::RegisterSimProcessBenchmark(SimFile(), work);

    bench::CollectingReporter reporter(results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& error : reporter.Errors()) fprintf(stderr, "rider-bench: %s\n", error.c_str());

    for (const bench::TargetReport& report :
         {bench::JudgeStep(results), bench::JudgeReconciliation(results), bench::JudgeAllocations(results),
          bench::JudgeRedraw(results), bench::JudgeSimulator(results)}) {
        printf("%s\n", bench::FormatReport(report).c_str());
    }
    return 0;
}
