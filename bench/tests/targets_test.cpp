/*
 * Checks the verdicts of the five Judge functions, plus RatioSpread and FormatReport, on hand-made
 * results, so no benchmark has to run. A test fills a Results under the same names the judges look
 * up, calls one judge and compares its status. The threshold tables put a figure at its bound and
 * another one part in a million beyond it, which pins the bounds as inclusive. Other checks leave
 * measurements out and expect NotMeasured.
 */
#include "targets.h"

#include <gtest/gtest.h>

#include <math.h>

namespace bench {
namespace {

// Turns a status into text so that a failed EXPECT_STREQ prints words instead of an enum's number.
const char* Name(Status status)
{
    return status == Status::Holds ? "holds" : status == Status::Fails ? "fails" : "not measured";
}

// Just beyond a bound: the bound scaled by one part in a million.
constexpr double JUST = 1e-6;

// Every step case at the same ratio, but one that is given its own.
void AddStepCases(Results& results, double ratio, int odd = -1, double oddRatio = 0.0)
{
    for (int k = 0; k < STEP_CASES; ++k) {
        // The enum's values run from 0 without gaps, so the index k is also the case, and odd = 1
        // means FocusThirtieth.
        const StepCase c = static_cast<StepCase>(k);
        results.Add(StepName(c, STEP_FLOOR), 200e-9);
        // The default odd of -1 matches no k, which leaves all four cases at ratio.
        results.Add(StepName(c, STEP_MODULE), 200e-9 * (k == odd ? oddRatio : ratio));
    }
}

TEST(RatioSpread, PairsRepetitionsByNumber)
{
    Results results;
    for (double a : {2.0, 6.0, 3.0}) results.Add("a", a);
    for (double b : {1.0, 2.0, 1.0, 9.0}) results.Add("b", b);   // the fourth has no partner
    // The pairs are 2/1, 6/2 and 3/1, giving 2, 3 and 3. These quotients are exact in a double, so
    // plain equality is enough below.
    const Spread s = RatioSpread(results, "a", "b");
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.min, 2.0);
    EXPECT_EQ(s.median, 3.0);
    EXPECT_EQ(s.max, 3.0);
    // A name with nothing recorded forms no pairs; the count is 0 and the call must still return.
    EXPECT_EQ(RatioSpread(results, "a", "missing").count, 0);
}

TEST(JudgeStep, HoldsUpToOneAndAHalfTimesTheFloorInEveryCaseInclusive)
{
    struct Case {
        int line;
        double ratio;
        int odd;
        double oddRatio;
        Status status;
    } cases[] = {
        {__LINE__, 1.5, -1, 0.0, Status::Holds},
        {__LINE__, 1.5 * (1 + JUST), -1, 0.0, Status::Fails},
        {__LINE__, 1.2, 3, 1.5 * (1 + JUST), Status::Fails},   // the worst case decides
        {__LINE__, 1.2, 0, 1.49, Status::Holds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Add appends a repetition to a name, so each row needs a Results of its own or earlier
        // rows would enter its median.
        Results results;
        AddStepCases(results, c.ratio, c.odd, c.oddRatio);
        EXPECT_STREQ(Name(JudgeStep(results).status), Name(c.status));
    }
}

TEST(JudgeStep, NamesTheWorstCaseAndIsNotMeasuredWithoutEveryCase)
{
    Results results;
    // All ratios stay under 1.5, so the step would hold; the figure must still name the case at
    // 1.4.
    AddStepCases(results, 1.1, 1, 1.4);
    const TargetReport report = JudgeStep(results);
    EXPECT_NE(report.verdictFigure.find(StepCaseLabel(StepCase::FocusThirtieth)), std::string::npos)
        << report.verdictFigure;
    EXPECT_EQ(report.cases.size(), static_cast<size_t>(STEP_CASES));

    // One case at a ratio of 1.0 is well within the limit, yet with three cases absent it must not
    // count as holding.
    Results partial;
    partial.Add(StepName(StepCase::FocusFirst, STEP_MODULE), 1e-6);
    partial.Add(StepName(StepCase::FocusFirst, STEP_FLOOR), 1e-6);
    EXPECT_EQ(JudgeStep(partial).status, Status::NotMeasured);
}

struct RatioCase {
    int line;
    double numerator;
    double denominator;
    Status status;
};

TEST(JudgeReconciliation, HoldsUpToThreeTimesInclusive)
{
    // 0.75 / 0.25 is exactly 3 in binary, so the first row lands on the bound itself with no
    // rounding error.
    const RatioCase cases[] = {
        {__LINE__, 0.75, 0.25, Status::Holds},
        {__LINE__, 0.75 * (1 + JUST), 0.25, Status::Fails},
        {__LINE__, 0.5, 0.25, Status::Holds},
    };
    for (const RatioCase& c : cases) {
        SCOPED_TRACE(c.line);
        Results results;
        results.Add(RECONCILE_PERMUTED, c.numerator);
        results.Add(RECONCILE_UNCHANGED, c.denominator);
        EXPECT_STREQ(Name(JudgeReconciliation(results).status), Name(c.status));
    }
}

TEST(JudgeRedraw, HoldsUpToFivePercentInclusive)
{
    // 0.5 / 10.0 rounds to the same double as the literal 0.05, which is what lets the first row
    // test the inclusive bound.
    const RatioCase cases[] = {
        {__LINE__, 0.5, 10.0, Status::Holds},
        {__LINE__, 0.5 * (1 + JUST), 10.0, Status::Fails},
        {__LINE__, 0.1, 10.0, Status::Holds},
        {__LINE__, 1.0, 10.0, Status::Fails},
    };
    for (const RatioCase& c : cases) {
        SCOPED_TRACE(c.line);
        Results results;
        results.Add(REDRAW_MODULE_OWN, c.numerator);
        results.Add(REDRAW_RENDERED, c.denominator);
        EXPECT_STREQ(Name(JudgeRedraw(results).status), Name(c.status));
    }
    // With no redraw recorded there is no share to judge, and that is neither a pass nor a
    // failure.
    EXPECT_EQ(JudgeRedraw(Results()).status, Status::NotMeasured);
}

TEST(JudgeSimulator, HoldsWhenBothModesReachTheirFactors)
{
    struct Case {
        int line;
        double defaultFactor, refreshFactor;
        Status status;
    } cases[] = {
        {__LINE__, 1500.0, 8000.0, Status::Holds},
        {__LINE__, 1500.0 * (1 - JUST), 8000.0, Status::Fails},
        {__LINE__, 1500.0, 8000.0 * (1 - JUST), Status::Fails},
        {__LINE__, 3000.0, 20000.0, Status::Holds},
        // Each bound belongs to its own mode: a default run fast enough for the refresh bound does not
        // make up for a refresh run below it.
        {__LINE__, 8000.0, 1500.0, Status::Fails},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Results results;
        // The results hold wall seconds per simulated second, the reciprocal of the factor: 1500
        // goes in as about 0.00067, so a slower run is a larger number.
        results.Add(SIM_SECOND, 1.0 / c.defaultFactor);
        results.Add(SIM_SECOND_REFRESH, 1.0 / c.refreshFactor);
        EXPECT_STREQ(Name(JudgeSimulator(results).status), Name(c.status));
    }
    Results onlyDefault;
    // 1e-4 is a factor of 10000, far above the default bound, so only the absent refresh run can
    // explain the status.
    onlyDefault.Add(SIM_SECOND, 1e-4);
    EXPECT_EQ(JudgeSimulator(onlyDefault).status, Status::NotMeasured);
}

TEST(JudgeAllocations, HoldsOnlyWithNoModuleAllocationInAStepOrARedraw)
{
    struct Case {
        int line;
        CallKind kind;      // the kind given module allocations
        double allocations;
        Status status;
    } cases[] = {
        {__LINE__, CallKind::Step, 0.0, Status::Holds},
        {__LINE__, CallKind::Step, 1.0, Status::Fails},      // one allocation in a whole run
        {__LINE__, CallKind::Redraw, 1.0, Status::Fails},
        {__LINE__, CallKind::FirstDraw, 1.0, Status::Fails},
        {__LINE__, CallKind::Load, 3.0, Status::Holds},      // one-time, listed
        {__LINE__, CallKind::EventsReload, 4.0, Status::Holds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Results results;
        for (int k = 0; k < CALL_KINDS; ++k) {
            const CallKind kind = static_cast<CallKind>(k);
            // Only the row's kind gets module allocations and the others get 0, so the verdict
            // depends on that kind alone.
            results.Add(AllocationName(kind, true), kind == c.kind ? c.allocations : 0.0);
            results.Add(AllocationName(kind, false), 250.0);   // the stand-ins' own do not count
            results.Add(AllocationCallsName(kind), 10.0);
        }
        EXPECT_STREQ(Name(JudgeAllocations(results).status), Name(c.status));
    }
    EXPECT_EQ(JudgeAllocations(Results()).status, Status::NotMeasured);
}

TEST(FormatReport, GivesTheVerdictOnTheFirstLineAndEachCaseBelow)
{
    Results results;
    // Against a constant 1e-6 the pairs give 2.0, 2.2 and 1.8, hence a median of 2.00 with 1.80 to
    // 2.20 around it, whatever order they were added in.
    for (double permuted : {2e-6, 2.2e-6, 1.8e-6}) results.Add(RECONCILE_PERMUTED, permuted);
    for (int k = 0; k < 3; ++k) results.Add(RECONCILE_UNCHANGED, 1e-6);
    std::string text = FormatReport(JudgeReconciliation(results));
    EXPECT_NE(text.find("HOLDS, 2.00x (target at most 3x)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n    permuted / unchanged: 2.00x (1.80 to 2.20x)"), std::string::npos) << text;
    // The times behind the ratio are recorded in seconds and printed in nanoseconds: 2e-6 becomes
    // 2000 ns.
    EXPECT_NE(text.find("permuted 2000 ns (1800 to 2200), unchanged 1000 ns (1000 to 1000)"), std::string::npos) << text;
    EXPECT_NE(FormatReport(JudgeRedraw(Results())).find("NOT MEASURED"), std::string::npos);
}

}  // namespace
}  // namespace bench
