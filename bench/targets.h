// The five targets of the suite, judged from one run's results: each becomes one line with the measured
// figure, the target, and whether it holds.
#pragma once

#include "bench_results.h"

#include <string>

namespace bench {

// Names under which the benchmarks record their repetitions (seconds per iteration).
extern const char STEP_MODULE[];          // opcPreStep, 30 vessels counting down, 20 events
extern const char STEP_FLOOR[];           // the host queries a step cannot avoid, 30 vessels
extern const char STEP_VESSELS_1[];       // opcPreStep with 1 and 10 vessels, 20 events
extern const char STEP_VESSELS_10[];
extern const char STEP_EVENTS_0[];        // opcPreStep with 0 and 10 events, 30 vessels
extern const char STEP_EVENTS_10[];
extern const char RECONCILE_PERMUTED[];   // a step after a full permutation of 30 vessels
extern const char RECONCILE_UNCHANGED[];  // a step over the same list
extern const char REDRAW_RECORDING[];     // Update on a recording-only device context, 512 x 512
extern const char REDRAW_RENDERED[];      // Update on the cairo surface, 512 x 512
extern const char SIM_SECOND[];           // wall seconds per simulated second of rider-sim run
extern const char SIM_SECOND_LAST_FOCUS[]; // the same with the focus on the 30th vessel
extern const char DRIVER_SECOND[];        // the same loop through the host driver alone
// Names of the allocation counts (allocations per call, one value each).
extern const char ALLOC_STEP_MODULE[];
extern const char ALLOC_STEP_PLATFORM[];
extern const char ALLOC_REDRAW_MODULE[];
extern const char ALLOC_REDRAW_PLATFORM[];

constexpr double STEP_FLOOR_LIMIT = 2.0;          // step / floor, at most
constexpr double RECONCILE_LIMIT = 3.0;           // permuted / unchanged, at most
constexpr double ALLOCATION_LIMIT = 0.0;          // module allocations per step and per redraw, at most
constexpr double REDRAW_SHARE_LIMIT = 0.10;       // recording / rendered redraw, at most
constexpr double SIM_FACTOR_MINIMUM = 10000.0;    // simulated seconds per wall second, at least

enum class Status { Holds, Fails, NotMeasured };

struct TargetReport {
    std::string title;    // what is measured
    std::string figure;   // the measured figure, or why it is missing
    std::string target;   // the target, as a bound
    std::string detail;   // supporting figures (may be empty)
    Status status;
};

TargetReport JudgeStep(const Results& results);
TargetReport JudgeReconciliation(const Results& results);
TargetReport JudgeAllocations(const Results& results);
TargetReport JudgeRedraw(const Results& results);
// The driver loop's factor, when measured, is shown beside rider-sim's; it does not decide.
TargetReport JudgeSimulator(const Results& results);

// "title: figure (target) HOLDS|FAILS|NOT MEASURED; detail"
std::string FormatLine(const TargetReport& report);

}  // namespace bench
