/*
 * Feeds JudgeGrowth three sizes with made-up costs and checks the shape it reports and its
 * verdict, with rows placed on and just past the tolerances.
 */
#include "growth.h"

#include <gtest/gtest.h>

namespace bench {
namespace {

TEST(JudgeGrowth, TellsTheShapeAndFailsOnlyFasterThanLinear)
{
    // In the rows at the 25 % bound, costs 100 and 190 rise by 10 per unit, which predicts 390 at
    // size 30. A measured 520 is off by 130, exactly a quarter of 520; 521 is past it.
    struct Case {
        int line;
        double sizes[3];
        double costs[3];
        Shape shape;
        bool holds;
    } cases[] = {
        {__LINE__, {1, 10, 30}, {150, 600, 1600}, Shape::Linear, true},
        {__LINE__, {0, 10, 20}, {1000, 1300, 1600}, Shape::Linear, true},
        {__LINE__, {1, 10, 30}, {101, 200, 1000}, Shape::SuperLinear, false},   // 100 + n^2
        {__LINE__, {1, 10, 30}, {100, 1000, 1200}, Shape::SubLinear, true},
        {__LINE__, {1, 10, 30}, {1000, 900, 800}, Shape::Falling, true},
        // Spread at most 5 % of the largest: flat, whatever the slopes.
        {__LINE__, {1, 10, 30}, {950, 1000, 975}, Shape::Flat, true},
        {__LINE__, {1, 10, 30}, {949, 975, 1000}, Shape::Linear, true},
        // The extrapolation error exactly at +-25 % is still linear; just beyond it is not.
        {__LINE__, {1, 10, 30}, {100, 190, 520}, Shape::Linear, true},
        {__LINE__, {1, 10, 30}, {100, 190, 521}, Shape::SuperLinear, false},
        {__LINE__, {1, 10, 30}, {84, 120, 160}, Shape::Linear, true},
        {__LINE__, {1, 10, 30}, {84, 120, 159}, Shape::SubLinear, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Growth growth = JudgeGrowth(c.sizes, c.costs);
        // Comparing names lets a failure print the shape in words; the std::string makes it a
        // comparison of text, not of pointers.
        EXPECT_EQ(ShapeName(growth.shape), std::string(ShapeName(c.shape)));
        EXPECT_EQ(growth.holds, c.holds);
    }
}

TEST(JudgeGrowth, FlatSpreadBoundaryIsInclusive)
{
    const double sizes[3] = {1, 10, 30};
    const double onBoundary[3] = {950, 950, 1000};   // spread 50 = 5 % of 1000
    // Spread 50.1 against an allowance of 50.
    const double beyond[3] = {949.9, 949.9, 1000};
    EXPECT_EQ(JudgeGrowth(sizes, onBoundary).shape, Shape::Flat);
    EXPECT_NE(JudgeGrowth(sizes, beyond).shape, Shape::Flat);
}

}  // namespace
}  // namespace bench
