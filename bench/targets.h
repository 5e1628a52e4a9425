// The five targets of the suite, judged from one run's results. Each target is printed with its cases,
// every figure as its median with the minimum and maximum over the run's repetitions, and a verdict.
// A ratio's repetitions are paired by repetition number: both sides of a pair ran in the same run,
// interleaved with every other benchmark.
#pragma once

#include "bench_results.h"

#include <string>
#include <vector>

namespace bench {

// The cases of the step: where the focus stands, and what the vessels do.
enum class StepCase { FocusFirst, FocusThirtieth, Burning, HundredListed };
constexpr int STEP_CASES = 4;
const char* StepCaseLabel(StepCase c);   // "30 listed, counting down, focus on the 1st", ...

// Sides of a step case, recorded as "<side>/<case key>" (StepName): the module's step and the floor
// over the lean host stand-in, and both over the trivial platform.
extern const char STEP_MODULE[];
extern const char STEP_FLOOR[];
extern const char STEP_TRIVIAL_MODULE[];
extern const char STEP_TRIVIAL_FLOOR[];
std::string StepName(StepCase c, const char* side);

extern const char RECONCILE_PERMUTED[];   // one step after a full permutation of 30 vessels
extern const char RECONCILE_UNCHANGED[];  // one step over the same list, the same focus
extern const char REDRAW_RENDERED[];      // host::Redraw on the cairo surface, 512 x 512
extern const char REDRAW_RECORDING[];     // on a recording device context, its record on
extern const char REDRAW_RECORDING_OFF[]; // on a recording device context, its record off
extern const char REDRAW_MODULE_OWN[];    // the module's copy over the trivial platform (GDI does nothing)
extern const char SIM_SECOND[];           // wall s per simulated s of a whole rider-sim run, defaults
extern const char SIM_SECOND_REFRESH[];   // the same with observe = "refresh"

// The kinds of call whose allocations are counted.
enum class CallKind {
    Load,          // the module file loaded, opcDLLInit (one-time)
    Display,       // a display of the mode opened: the display object (one-time per display)
    FirstDraw,     // the first redraw after load: the tables initialised, the sound add-on connected
    Step,          // opcPreStep, through the host's step
    Redraw,        // every later redraw, on the cairo surface and on a recording device context
    Key,           // the pilot's keys
    Entry,         // a typed value confirmed
    EventsReload,  // a sound events file typed after Snd
};
constexpr int CALL_KINDS = 8;
const char* CallKindName(CallKind kind);
// Allocations of all calls of a kind (the module's own, or everyone else's), and the number of calls.
std::string AllocationName(CallKind kind, bool module);
std::string AllocationCallsName(CallKind kind);

constexpr double STEP_FLOOR_LIMIT = 1.5;          // step / lean floor, at most, in every case
constexpr double RECONCILE_LIMIT = 3.0;           // permuted / unchanged, at most
constexpr double REDRAW_SHARE_LIMIT = 0.05;       // module's own part / rendered redraw, at most
// P5 is an absolute figure on a shared machine, whose speed swings by nearly twice from one run to the next:
// its bounds are guards against gross regressions, set well below what the design reaches, not goals.
constexpr double SIM_FACTOR_DEFAULT = 1500.0;     // simulated s per wall s on default settings, at least
constexpr double SIM_FACTOR_REFRESH = 8000.0;     // the same with observe = "refresh", at least

enum class Status { Holds, Fails, NotMeasured };

struct Spread {
    double min = 0.0, median = 0.0, max = 0.0;
    int count = 0;   // repetitions (pairs, for a ratio)
};

// Over the repetitions recorded under name.
Spread SpreadOf(const Results& results, const std::string& name);
// Of numerator / denominator, repetition k against repetition k.
Spread RatioSpread(const Results& results, const std::string& numerator, const std::string& denominator);

struct TargetReport {
    std::string title;               // what is measured
    std::string target;              // the target, as a bound
    Status status = Status::NotMeasured;
    std::string verdictFigure;       // the figure the verdict rests on
    std::vector<std::string> cases;  // one line per case, with median (min to max)
};

TargetReport JudgeStep(const Results& results);
TargetReport JudgeReconciliation(const Results& results);
TargetReport JudgeAllocations(const Results& results);
TargetReport JudgeRedraw(const Results& results);
TargetReport JudgeSimulator(const Results& results);

// "title: HOLDS|FAILS|NOT MEASURED, figure (target ...)", then each case on its own indented line.
std::string FormatReport(const TargetReport& report);

}  // namespace bench
