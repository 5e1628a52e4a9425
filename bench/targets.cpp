/*
 * Turns the recorded samples into five target reports and formats each as text. Benchmark samples
 * are filed under string names, and the judges look them up by the same names, so a name that
 * differs between recorder and judge reads as not measured. A judge first checks that the samples
 * it needs exist, then takes medians or paired ratios, compares them with a limit and fills in
 * status, figure and case lines. A judge that lacks samples returns early, before it sets a
 * status. FormatReport then renders whatever the judge left in the report.
 */
#include "targets.h"

#include <stdio.h>

#include <algorithm>

namespace bench {

// These strings are the keys of the samples. The collecting reporter files a run under its
// function name alone, without the iteration and manual-time suffixes Google Benchmark adds for
// display, so the sim names match as written here.
const char STEP_MODULE[] = "step/module";
const char STEP_FLOOR[] = "step/floor";
const char STEP_TRIVIAL_MODULE[] = "step/trivial-module";
const char STEP_TRIVIAL_FLOOR[] = "step/trivial-floor";
const char RECONCILE_PERMUTED[] = "reconcile/permuted";
const char RECONCILE_UNCHANGED[] = "reconcile/unchanged";
const char REDRAW_RENDERED[] = "redraw/rendered";
const char REDRAW_RECORDING[] = "redraw/recording";
const char REDRAW_RECORDING_OFF[] = "redraw/recording-off";
const char REDRAW_MODULE_OWN[] = "redraw/module-own";
const char SIM_SECOND[] = "sim/simulated-second";
const char SIM_SECOND_REFRESH[] = "sim/simulated-second-refresh";

namespace {

// Indexed by the StepCase value cast to int, so the order here must follow the enum. If STEP_CASES
// grows without a string being added, the new slot is a null pointer, and building a std::string
// from it is undefined.
const char* const STEP_CASE_KEYS[STEP_CASES] = {"focus-1st", "focus-30th", "burning-30", "listed-100"};
const char* const STEP_CASE_LABELS[STEP_CASES] = {
    "30 listed, counting down, focus on the 1st",
    "30 listed, counting down, focus on the 30th",
    "30 listed, all burning, focus on the 30th",
    "100 listed, 30 counting down, focus on the 100th",
};
// Key fragments for the results, in the order of CallKind; the wording shown to the reader comes
// from CallKindName instead.
const char* const CALL_KIND_KEYS[CALL_KINDS] = {"load", "display", "first-draw", "step",
                                                "redraw", "key", "entry", "events-reload"};

// All four doubles are passed whatever the format uses; printf ignores the surplus ones. The
// format may therefore hold at most four conversions, all of them for doubles: a %d or %s here
// would be undefined. Text beyond 199 characters is cut off.
std::string Printed(const char* format, double a, double b = 0.0, double c = 0.0, double d = 0.0)
{
    char text[200];
    snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

Status Verdict(bool holds) { return holds ? Status::Holds : Status::Fails; }

// "1.23x (1.20 to 1.31x)"
std::string RatioText(const Spread& s)
{
    return Printed("%.2fx (%.2f to %.2fx)", s.median, s.min, s.max);
}

// "512 ns (500 to 530)": seconds per iteration shown in a unit (scale: units per second).
std::string TimeText(const Spread& s, double scale, const char* unit)
{
    // Formats on its own because Printed takes doubles only and the unit is a string. With scale
    // 1e9, a median of 5.12e-7 s prints as 512 ns.
    char text[160];
    snprintf(text, sizeof text, "%.0f %s (%.0f to %.0f)", s.median * scale, unit, s.min * scale, s.max * scale);
    return text;
}

// Guards the judges against absent data: the median of a name without samples is 0, which would
// otherwise pass as zero allocations.
bool Has(const Results& results, const std::string& name) { return results.Repetitions(name) > 0; }

}  // namespace

const char* StepCaseLabel(StepCase c) { return STEP_CASE_LABELS[static_cast<int>(c)]; }

// The side is one of the STEP_ prefixes, so the first case of STEP_MODULE gives
// "step/module/focus-1st".
std::string StepName(StepCase c, const char* side)
{
    return std::string(side) + "/" + STEP_CASE_KEYS[static_cast<int>(c)];
}

const char* CallKindName(CallKind kind)
{
    switch (kind) {
    case CallKind::Load: return "load (dlopen, opcDLLInit, default events read)";
    case CallKind::Display: return "display opened";
    case CallKind::FirstDraw: return "first draw";
    case CallKind::Step: return "step";
    case CallKind::Redraw: return "redraw";
    case CallKind::Key: return "key";
    case CallKind::Entry: return "typed value";
    case CallKind::EventsReload: return "Snd reload";
    }
    // Reached only by a value outside the cases above; the switch has no default, so compilers
    // that check enum switches can warn when a kind is added.
    return "?";
}

std::string AllocationName(CallKind kind, bool module)
{
    return std::string("alloc/") + CALL_KIND_KEYS[static_cast<int>(kind)] + (module ? "/module" : "/platform");
}

std::string AllocationCallsName(CallKind kind)
{
    return std::string("alloc/") + CALL_KIND_KEYS[static_cast<int>(kind)] + "/calls";
}

// Without samples it returns early with count 0, since min_element would then give the end
// iterator, which must not be dereferenced.
Spread SpreadOf(const Results& results, const std::string& name)
{
    const std::vector<double>& samples = results.Samples(name);
    Spread s;
    s.count = static_cast<int>(samples.size());
    if (samples.empty()) return s;
    s.min = *std::min_element(samples.begin(), samples.end());
    s.max = *std::max_element(samples.begin(), samples.end());
    s.median = MedianOf(samples);
    return s;
}

// Divides the k-th sample of one name by the k-th of the other and takes the median of those
// ratios, not the ratio of the medians. For 2, 9, 4 over 1, 3, 4 the ratios are 2, 3, 1 and the
// result is 2, while the medians 4 and 3 would give 1.33.
Spread RatioSpread(const Results& results, const std::string& numerator, const std::string& denominator)
{
    const std::vector<double>& a = results.Samples(numerator);
    const std::vector<double>& b = results.Samples(denominator);
    std::vector<double> ratios;
    // Surplus samples on the longer side are ignored, and a pair with a zero denominator is
    // dropped, so count is the number of usable ratios.
    for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
        if (b[k] > 0.0) ratios.push_back(a[k] / b[k]);
    }
    Spread s;
    s.count = static_cast<int>(ratios.size());
    if (ratios.empty()) return s;
    s.min = *std::min_element(ratios.begin(), ratios.end());
    s.max = *std::max_element(ratios.begin(), ratios.end());
    s.median = MedianOf(ratios);
    return s;
}

// The verdict rests on the case with the highest median ratio. One unmeasured case withholds the
// verdict, but the lines of the other cases are still reported.
TargetReport JudgeStep(const Results& results)
{
    TargetReport report;
    report.title = "P1 step / lean floor, through RiderMFD.so";
    report.target = Printed("at most %.2fx in every case", STEP_FLOOR_LIMIT);
    // Starts below any real ratio, so the first measured case always replaces it.
    double worst = -1.0;
    const char* worstCase = "";
    bool measured = true;
    for (int k = 0; k < STEP_CASES; ++k) {
        const StepCase c = static_cast<StepCase>(k);
        const std::string step = StepName(c, STEP_MODULE), floor = StepName(c, STEP_FLOOR);
        if (!Has(results, step) || !Has(results, floor)) {
            measured = false;
            report.cases.push_back(std::string(StepCaseLabel(c)) + ": not measured");
            continue;
        }
        const Spread ratio = RatioSpread(results, step, floor);
        std::string line = std::string(StepCaseLabel(c)) + ": " + RatioText(ratio) + "; step " +
                           TimeText(SpreadOf(results, step), 1e9, "ns") + ", floor " +
                           TimeText(SpreadOf(results, floor), 1e9, "ns");
        const std::string trivialStep = StepName(c, STEP_TRIVIAL_MODULE), trivialFloor = StepName(c, STEP_TRIVIAL_FLOOR);
        // The figures over the trivial platform are for information: they extend the line but
        // touch neither the worst ratio nor the verdict.
        if (Has(results, trivialStep) && Has(results, trivialFloor)) {
            line += "; trivial host (the physical limit): step " + TimeText(SpreadOf(results, trivialStep), 1e9, "ns") +
                    ", floor " + TimeText(SpreadOf(results, trivialFloor), 1e9, "ns");
        }
        report.cases.push_back(line);
        if (ratio.median > worst) {
            worst = ratio.median;
            worstCase = StepCaseLabel(c);
        }
    }
    if (!measured || worst < 0.0) return report;
    // Compares the unrounded ratio, and a value equal to the limit holds. The printed figure is
    // rounded, so 1.254 shows as 1.25x.
    report.status = Verdict(worst <= STEP_FLOOR_LIMIT);
    report.verdictFigure = Printed("worst %.2fx", worst) + " (" + worstCase + ")";
    return report;
}

TargetReport JudgeReconciliation(const Results& results)
{
    TargetReport report;
    report.title = "P2 step after a full permutation / step over an unchanged list with a fixed focus (30 vessels)";
    report.target = Printed("at most %.0fx", RECONCILE_LIMIT);
    // With either side absent, the report goes back with its title and target but no case lines.
    if (!Has(results, RECONCILE_PERMUTED) || !Has(results, RECONCILE_UNCHANGED)) return report;
    const Spread ratio = RatioSpread(results, RECONCILE_PERMUTED, RECONCILE_UNCHANGED);
    report.cases.push_back("permuted / unchanged: " + RatioText(ratio) + "; permuted " +
                           TimeText(SpreadOf(results, RECONCILE_PERMUTED), 1e9, "ns") + ", unchanged " +
                           TimeText(SpreadOf(results, RECONCILE_UNCHANGED), 1e9, "ns"));
    report.status = Verdict(ratio.median <= RECONCILE_LIMIT);
    report.verdictFigure = Printed("%.2fx", ratio.median);
    return report;
}

TargetReport JudgeAllocations(const Results& results)
{
    TargetReport report;
    report.title = "P3 the module's own heap allocations, RiderMFD.so as the host loads it";
    report.target = "0 per step and per redraw, the first draw included";
    bool holds = true;
    for (int k = 0; k < CALL_KINDS; ++k) {
        const CallKind kind = static_cast<CallKind>(k);
        const std::string module = AllocationName(kind, true), platform = AllocationName(kind, false);
        const std::string calls = AllocationCallsName(kind);
        // Each kind needs three figures. If one is absent, the lines gathered for earlier kinds
        // are discarded too, so a partial count is never shown as a result.
        if (!Has(results, module) || !Has(results, platform) || !Has(results, calls)) {
            report.cases.clear();
            return report;
        }
        const double made = results.Median(module);
        const double count = results.Median(calls);
        // Only these three kinds can fail the target; the others are listed with a note saying why
        // they do not count.
        const bool judged = kind == CallKind::FirstDraw || kind == CallKind::Step || kind == CallKind::Redraw;
        if (judged && made > 0.0) holds = false;
        report.cases.push_back(std::string(CallKindName(kind)) + Printed(": %.0f by the module in %.0f calls", made, count) +
                               Printed(" (%.0f by the stand-ins)", results.Median(platform)) +
                               (judged ? "" : kind == CallKind::Load || kind == CallKind::Display ? ", one-time" : ", not a step or a redraw"));
    }
    report.status = Verdict(holds);
    report.verdictFigure = holds ? "none in any step or redraw" : "the module allocates in a step or a redraw";
    return report;
}

// The share is a fraction until it is printed: 0.05 appears as 5.0 %. The limit is compared as a
// fraction as well.
TargetReport JudgeRedraw(const Results& results)
{
    TargetReport report;
    report.title = "P4 redraw: the module's own part / the cairo-rendered redraw (512 x 512, host::Redraw)";
    report.target = Printed("at most %.0f %%", REDRAW_SHARE_LIMIT * 100.0);
    if (!Has(results, REDRAW_MODULE_OWN) || !Has(results, REDRAW_RENDERED)) return report;
    const Spread share = RatioSpread(results, REDRAW_MODULE_OWN, REDRAW_RENDERED);
    report.cases.push_back(Printed("module's own part: %.1f %% (%.1f to %.1f %%)", share.median * 100.0,
                                   share.min * 100.0, share.max * 100.0) +
                           "; " + TimeText(SpreadOf(results, REDRAW_MODULE_OWN), 1e9, "ns") +
                           " (the module's copy over the trivial platform, the host's own redraw calls included)");
    report.cases.push_back("cairo-rendered redraw: " + TimeText(SpreadOf(results, REDRAW_RENDERED), 1e9, "ns"));
    if (Has(results, REDRAW_RECORDING) && Has(results, REDRAW_RECORDING_OFF)) {
        const Spread recording = SpreadOf(results, REDRAW_RECORDING), off = SpreadOf(results, REDRAW_RECORDING_OFF);
        report.cases.push_back("recording device context: " + TimeText(recording, 1e9, "ns") + " with its record, " +
                               TimeText(off, 1e9, "ns") + " without; the recording itself " +
                               Printed("%.0f ns", (recording.median - off.median) * 1e9));
    }
    report.status = Verdict(share.median <= REDRAW_SHARE_LIMIT);
    report.verdictFigure = Printed("%.1f %%", share.median * 100.0);
    return report;
}

// The samples are wall seconds per simulated second, so the real-time factor is their inverse. A
// median of 0.002 s gives a factor of 500, and 0.002 * 600 * 1e3 = 1200 ms for the whole run.
TargetReport JudgeSimulator(const Results& results)
{
    TargetReport report;
    report.title = "P5 rider-sim real-time factor: 600 s, 30 vessels with cues and burns, focus on the 30th, start-up included";
    report.target = Printed("at least %.0f on default settings, at least %.0f with observe = \"refresh\"; "
                            "guards against gross regressions, not goals",
                            SIM_FACTOR_DEFAULT, SIM_FACTOR_REFRESH);
    bool measured = true, holds = true;
    std::string figure;
    const struct {
        const char* name;
        const char* label;
        double minimum;
    } modes[] = {{SIM_SECOND, "default settings", SIM_FACTOR_DEFAULT},
                 {SIM_SECOND_REFRESH, "observe = \"refresh\"", SIM_FACTOR_REFRESH}};
    for (const auto& mode : modes) {
        if (!Has(results, mode.name)) {
            measured = false;
            report.cases.push_back(std::string(mode.label) + ": not measured");
            continue;
        }
        const Spread wall = SpreadOf(results, mode.name);
        const double factor = 1.0 / wall.median;
        // The same test as factor >= minimum, made on the measured time: a minimum of 500 allows
        // at most 0.002 s.
        const bool reached = wall.median <= 1.0 / mode.minimum;   // as measured: wall time per simulated s
        if (!reached) holds = false;
        report.cases.push_back(std::string(mode.label) +
                               Printed(": %.0f (%.0f to %.0f)", factor, 1.0 / wall.max, 1.0 / wall.min) +
                               Printed(", guard at least %.0f; %.1f ms per 600 s run", mode.minimum,
                                       wall.median * 600.0 * 1e3) +
                               (reached ? " holds" : " fails"));
        // Joins the factors in table order, as in "500 / 800"; the result is used only when both
        // modes were measured.
        figure += (figure.empty() ? "" : " / ") + Printed("%.0f", factor);
    }
    if (!measured) return report;
    report.status = Verdict(holds);
    report.verdictFigure = figure;
    return report;
}

// The first line holds title, verdict, figure if there is one, and target; each case follows on
// its own line, indented by four spaces. There is no final newline, since main adds it when
// printing.
std::string FormatReport(const TargetReport& report)
{
    // Any status other than Holds or Fails reads as not measured, which covers the judges' early
    // returns.
    const char* verdict = report.status == Status::Holds ? "HOLDS"
                          : report.status == Status::Fails ? "FAILS"
                                                           : "NOT MEASURED";
    std::string text = report.title + ": " + verdict;
    if (!report.verdictFigure.empty()) text += ", " + report.verdictFigure;
    text += " (target " + report.target + ")";
    for (const std::string& line : report.cases) text += "\n    " + line;
    return text;
}

}  // namespace bench
