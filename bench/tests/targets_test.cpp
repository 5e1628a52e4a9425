#include "targets.h"

#include <gtest/gtest.h>

#include <math.h>

namespace bench {
namespace {

// Growth series that are plainly linear, so that the step's verdict rests on its ratio alone.
void AddLinearGrowth(Results& results, double stepSeconds)
{
    results.Add(STEP_VESSELS_1, stepSeconds / 30.0);
    results.Add(STEP_VESSELS_10, stepSeconds / 3.0);
    results.Add(STEP_EVENTS_0, stepSeconds / 2.0);
    results.Add(STEP_EVENTS_10, stepSeconds * 0.75);
}

const char* Name(Status status)
{
    return status == Status::Holds ? "holds" : status == Status::Fails ? "fails" : "not measured";
}

struct RatioCase {
    int line;
    double numerator;     // seconds per iteration
    double denominator;
    Status status;
};

// Just beyond a bound: the bound scaled by one part in a million.
constexpr double JUST = 1e-6;

TEST(JudgeStep, HoldsUpToTwiceTheFloorInclusive)
{
    const RatioCase cases[] = {
        {__LINE__, 1.0, 0.5, Status::Holds},
        {__LINE__, 1.0 * (1 + JUST), 0.5, Status::Fails},
        {__LINE__, 0.9, 0.5, Status::Holds},
        {__LINE__, 3.0, 1.0, Status::Fails},
    };
    for (const RatioCase& c : cases) {
        SCOPED_TRACE(c.line);
        Results results;
        results.Add(STEP_MODULE, c.numerator);
        results.Add(STEP_FLOOR, c.denominator);
        AddLinearGrowth(results, c.numerator);
        EXPECT_STREQ(Name(JudgeStep(results).status), Name(c.status));
    }
}

TEST(JudgeStep, FailsWhenTheCostGrowsFasterThanLinearEvenWithinTheRatio)
{
    Results results;
    results.Add(STEP_MODULE, 900e-9);
    results.Add(STEP_FLOOR, 600e-9);
    results.Add(STEP_VESSELS_1, 10e-9);    // 1, 10, 30 vessels: 10, 100, 900 ns (quadratic)
    results.Add(STEP_VESSELS_10, 100e-9);
    results.Add(STEP_EVENTS_0, 800e-9);
    results.Add(STEP_EVENTS_10, 850e-9);
    TargetReport report = JudgeStep(results);
    EXPECT_EQ(report.status, Status::Fails);
    EXPECT_NE(report.detail.find("super-linear"), std::string::npos) << report.detail;
}

TEST(JudgeStep, IsNotMeasuredWithoutEitherSide)
{
    Results onlyStep;
    onlyStep.Add(STEP_MODULE, 1e-6);
    EXPECT_EQ(JudgeStep(onlyStep).status, Status::NotMeasured);
    Results onlyFloor;
    onlyFloor.Add(STEP_FLOOR, 1e-6);
    EXPECT_EQ(JudgeStep(onlyFloor).status, Status::NotMeasured);
}

TEST(JudgeReconciliation, HoldsUpToThreeTimesInclusive)
{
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

TEST(JudgeRedraw, HoldsUpToTenPercentInclusive)
{
    const RatioCase cases[] = {
        {__LINE__, 1.0, 10.0, Status::Holds},
        {__LINE__, 1.0 * (1 + JUST), 10.0, Status::Fails},
        {__LINE__, 0.5, 10.0, Status::Holds},
        {__LINE__, 5.0, 10.0, Status::Fails},
    };
    for (const RatioCase& c : cases) {
        SCOPED_TRACE(c.line);
        Results results;
        results.Add(REDRAW_RECORDING, c.numerator);
        results.Add(REDRAW_RENDERED, c.denominator);
        EXPECT_STREQ(Name(JudgeRedraw(results).status), Name(c.status));
    }
}

TEST(JudgeSimulator, HoldsFromTenThousandSimulatedSecondsPerWallSecond)
{
    struct Case {
        int line;
        double wallPerSimulatedSecond;
        Status status;
    } cases[] = {
        {__LINE__, 1.0 / 10000.0, Status::Holds},
        {__LINE__, 1.0 / 10000.0 * (1 + JUST), Status::Fails},
        {__LINE__, 1.0 / 10000.0 * (1 - JUST), Status::Holds},
        {__LINE__, 1e-3, Status::Fails},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Results results;
        results.Add(SIM_SECOND, c.wallPerSimulatedSecond);
        EXPECT_STREQ(Name(JudgeSimulator(results).status), Name(c.status));
    }
}

TEST(JudgeAllocations, HoldsOnlyWithNoModuleAllocationAtAll)
{
    struct Case {
        int line;
        double step, redraw, platformStep, platformRedraw;
        Status status;
    } cases[] = {
        {__LINE__, 0.0, 0.0, 0.0, 0.0, Status::Holds},
        {__LINE__, 0.0, 0.0, 3.0, 250.0, Status::Holds},   // the stand-ins' own do not count
        {__LINE__, 1.0 / 1800.0, 0.0, 0.0, 0.0, Status::Fails},   // one allocation in a whole run
        {__LINE__, 0.0, 1.0, 0.0, 0.0, Status::Fails},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Results results;
        results.Add(ALLOC_STEP_MODULE, c.step);
        results.Add(ALLOC_REDRAW_MODULE, c.redraw);
        results.Add(ALLOC_STEP_PLATFORM, c.platformStep);
        results.Add(ALLOC_REDRAW_PLATFORM, c.platformRedraw);
        EXPECT_STREQ(Name(JudgeAllocations(results).status), Name(c.status));
    }
    EXPECT_EQ(JudgeAllocations(Results()).status, Status::NotMeasured);
}

TEST(FormatLine, GivesFigureTargetVerdictAndDetailOnOneLine)
{
    Results results;
    results.Add(RECONCILE_PERMUTED, 2e-6);
    results.Add(RECONCILE_UNCHANGED, 1e-6);
    std::string line = FormatLine(JudgeReconciliation(results));
    EXPECT_NE(line.find("2.00x (target at most 3x) HOLDS"), std::string::npos) << line;
    EXPECT_NE(line.find("permuted 2000 ns, unchanged 1000 ns"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(FormatLine(JudgeRedraw(Results())).find("NOT MEASURED"), std::string::npos);
}

}  // namespace
}  // namespace bench
