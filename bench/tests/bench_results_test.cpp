/*
 * Checks the median helper directly, then the store of named repetitions filled through Add and
 * read back through Median, Repetitions and Has.
 */
#include "bench_results.h"

#include <gtest/gtest.h>

namespace bench {
namespace {

TEST(MedianOf, TakesTheMiddleOfOddAndTheMeanOfTheTwoMiddlesOfEvenCounts)
{
    struct Case {
        int line;
        std::vector<double> values;
        double median;
    } cases[] = {
        {__LINE__, {}, 0.0},
        {__LINE__, {7.0}, 7.0},
        {__LINE__, {9.0, 1.0, 2.0}, 2.0},
        {__LINE__, {4.0, 1.0, 3.0, 2.0}, 2.5},
        {__LINE__, {5.0, 5.0, 1.0, 100.0, 5.0}, 5.0},   // an outlier does not move it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(MedianOf(c.values), c.median);
    }
}

TEST(Results, KeepsEachNamesRepetitionsApart)
{
    Results results;
    results.Add("a", 3.0);
    results.Add("b", 100.0);
    results.Add("a", 1.0);
    results.Add("a", 2.0);
    // Were the two names mixed, 1, 2, 3 and 100 would give 2.5 here.
    EXPECT_EQ(results.Median("a"), 2.0);
    EXPECT_EQ(results.Repetitions("a"), 3);
    EXPECT_EQ(results.Median("b"), 100.0);
    EXPECT_FALSE(results.Has("c"));
    // A name never added reads as 0.0, so Has or Repetitions must tell it from a measured zero.
    EXPECT_EQ(results.Median("c"), 0.0);
    EXPECT_EQ(results.Repetitions("c"), 0);
}

}  // namespace
}  // namespace bench
