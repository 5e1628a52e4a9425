#include "targets.h"

#include "growth.h"

#include <stdio.h>

namespace bench {

const char STEP_MODULE[] = "step/module";
const char STEP_FLOOR[] = "step/floor";
const char STEP_VESSELS_1[] = "step/vessels:1";
const char STEP_VESSELS_10[] = "step/vessels:10";
const char STEP_EVENTS_0[] = "step/events:0";
const char STEP_EVENTS_10[] = "step/events:10";
const char RECONCILE_PERMUTED[] = "reconcile/permuted";
const char RECONCILE_UNCHANGED[] = "reconcile/unchanged";
const char REDRAW_RECORDING[] = "redraw/recording";
const char REDRAW_RENDERED[] = "redraw/rendered";
const char SIM_SECOND[] = "sim/simulated-second";
const char SIM_SECOND_LAST_FOCUS[] = "sim/simulated-second-last-focus";
const char DRIVER_SECOND[] = "sim/driver-loop-second";
const char ALLOC_STEP_MODULE[] = "alloc/step/module";
const char ALLOC_STEP_PLATFORM[] = "alloc/step/platform";
const char ALLOC_REDRAW_MODULE[] = "alloc/redraw/module";
const char ALLOC_REDRAW_PLATFORM[] = "alloc/redraw/platform";

namespace {

std::string Printed(const char* format, double a, double b = 0.0, double c = 0.0)
{
    char text[160];
    snprintf(text, sizeof text, format, a, b, c);
    return text;
}

bool HasAll(const Results& results, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (!results.Has(name) || results.Median(name) <= 0.0) return false;
    }
    return true;
}

TargetReport Missing(const char* title, const std::string& target, const char* why)
{
    return {title, why, target, "", Status::NotMeasured};
}

Status Verdict(bool holds) { return holds ? Status::Holds : Status::Fails; }

// One growth series as "label a/b/c ns (shape)"; holds is cleared when it grows faster than linear.
std::string GrowthDetail(const Results& results, const char* label, const double sizes[3],
                         const char* const names[3], bool* holds)
{
    double costs[3];
    for (int k = 0; k < 3; ++k) {
        if (!results.Has(names[k])) return std::string(label) + " not measured";
        costs[k] = results.Median(names[k]) * 1e9;
    }
    Growth growth = JudgeGrowth(sizes, costs);
    if (!growth.holds) *holds = false;
    return std::string(label) + Printed(" %.0f/%.0f/%.0f ns", costs[0], costs[1], costs[2]) + " (" +
           ShapeName(growth.shape) + ")";
}

}  // namespace

TargetReport JudgeStep(const Results& results)
{
    const char title[] = "step / floor (30 vessels, 20 events)";
    std::string target = Printed("at most %.1fx", STEP_FLOOR_LIMIT);
    if (!HasAll(results, {STEP_MODULE, STEP_FLOOR})) return Missing(title, target, "not measured");

    double ratio = results.Median(STEP_MODULE) / results.Median(STEP_FLOOR);
    bool holds = ratio <= STEP_FLOOR_LIMIT;
    static const double vesselSizes[3] = {1, 10, 30};
    static const double eventSizes[3] = {0, 10, 20};
    static const char* const vesselNames[3] = {STEP_VESSELS_1, STEP_VESSELS_10, STEP_MODULE};
    static const char* const eventNames[3] = {STEP_EVENTS_0, STEP_EVENTS_10, STEP_MODULE};
    std::string detail = Printed("step %.0f ns, floor %.0f ns; ", results.Median(STEP_MODULE) * 1e9,
                                 results.Median(STEP_FLOOR) * 1e9) +
                         GrowthDetail(results, "vessels 1/10/30", vesselSizes, vesselNames, &holds) + "; " +
                         GrowthDetail(results, "events 0/10/20", eventSizes, eventNames, &holds);
    return {title, Printed("%.2fx", ratio), target + ", growing linearly", detail, Verdict(holds)};
}

TargetReport JudgeReconciliation(const Results& results)
{
    const char title[] = "step after a full permutation / unchanged list (30 vessels)";
    std::string target = Printed("at most %.0fx", RECONCILE_LIMIT);
    if (!HasAll(results, {RECONCILE_PERMUTED, RECONCILE_UNCHANGED})) return Missing(title, target, "not measured");

    double permuted = results.Median(RECONCILE_PERMUTED);
    double unchanged = results.Median(RECONCILE_UNCHANGED);
    double ratio = permuted / unchanged;
    return {title, Printed("%.2fx", ratio), target,
            Printed("permuted %.0f ns, unchanged %.0f ns", permuted * 1e9, unchanged * 1e9),
            Verdict(ratio <= RECONCILE_LIMIT)};
}

TargetReport JudgeAllocations(const Results& results)
{
    const char title[] = "module's own heap allocations per opcPreStep / per redraw";
    std::string target = "0 / 0";
    for (const char* name : {ALLOC_STEP_MODULE, ALLOC_REDRAW_MODULE, ALLOC_STEP_PLATFORM, ALLOC_REDRAW_PLATFORM}) {
        if (!results.Has(name)) return Missing(title, target, "not measured");
    }
    double step = results.Median(ALLOC_STEP_MODULE);
    double redraw = results.Median(ALLOC_REDRAW_MODULE);
    return {title, Printed("%g / %g", step, redraw), target,
            Printed("the stand-ins' own, apart: %g per step, %g per redraw", results.Median(ALLOC_STEP_PLATFORM),
                    results.Median(ALLOC_REDRAW_PLATFORM)),
            Verdict(step <= ALLOCATION_LIMIT && redraw <= ALLOCATION_LIMIT)};
}

TargetReport JudgeRedraw(const Results& results)
{
    const char title[] = "redraw, module's own part (recording DC / cairo surface, 512 x 512)";
    std::string target = Printed("at most %.0f %%", REDRAW_SHARE_LIMIT * 100.0);
    if (!HasAll(results, {REDRAW_RECORDING, REDRAW_RENDERED})) return Missing(title, target, "not measured");

    double recording = results.Median(REDRAW_RECORDING);
    double rendered = results.Median(REDRAW_RENDERED);
    double share = recording / rendered;
    return {title, Printed("%.1f %%", share * 100.0), target,
            Printed("recording %.1f us, rendered %.1f us", recording * 1e6, rendered * 1e6),
            Verdict(share <= REDRAW_SHARE_LIMIT)};
}

TargetReport JudgeSimulator(const Results& results)
{
    const char title[] =
        "rider-sim real-time factor (30 vessels, focus on the first, 60 steps and 1 redraw per s, no frames)";
    std::string target = Printed("at least %.0f", SIM_FACTOR_MINIMUM);
    if (!HasAll(results, {SIM_SECOND})) return Missing(title, target, "not measured");

    double factor = 1.0 / results.Median(SIM_SECOND);
    std::string detail = Printed("%.1f us of wall time per simulated second", results.Median(SIM_SECOND) * 1e6);
    if (HasAll(results, {SIM_SECOND_LAST_FOCUS})) {
        detail += Printed("; with the focus on the 30th vessel: %.0f", 1.0 / results.Median(SIM_SECOND_LAST_FOCUS));
    }
    if (HasAll(results, {DRIVER_SECOND})) {
        detail += Printed("; the same loop through the host driver alone: %.0f", 1.0 / results.Median(DRIVER_SECOND));
    }
    return {title, Printed("%.0f", factor), target, detail, Verdict(factor >= SIM_FACTOR_MINIMUM)};
}

std::string FormatLine(const TargetReport& report)
{
    const char* verdict = report.status == Status::Holds ? "HOLDS"
                          : report.status == Status::Fails ? "FAILS"
                                                           : "NOT MEASURED";
    std::string line = report.title + ": " + report.figure + " (target " + report.target + ") " + verdict;
    if (!report.detail.empty()) line += "; " + report.detail;
    return line;
}

}  // namespace bench
