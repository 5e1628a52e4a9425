#include "core/decimal_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// Equal values with equal signs: -0 is not +0 here.
void ExpectSameNumber(double actual, double expected)
{
    if (std::isinf(expected)) {
        EXPECT_EQ(actual, expected);
    } else {
        EXPECT_DOUBLE_EQ(actual, expected);
    }
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << actual;
}

TEST(ParseDecimalTest, AcceptsOnlyDecimalForms)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"", 0.0},
        {"abc", 0.0},
        {"  +5", 5.0},
        {" \t\n\v\f\r7", 7.0},
        {"-0", -0.0},
        {"0x10", 0.0},
        {"inf", 0.0},
        {"-inf", 0.0},
        {"nan", 0.0},
        {"infinity", 0.0},
        {"1e400", INF},
        {"-1e400", -INF},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1e", 1.0},
        {"5e+", 5.0},
        {"5e-x", 5.0},
        {"1E3", 1000.0},
        {"1e+3", 1000.0},
        {"25e-1", 2.5},
        {".5", 0.5},
        {"5.", 5.0},
        {".", 0.0},
        {"-.", 0.0},
        {"-.5e1x", -5.0},
        {"10 seconds", 10.0},
        {"1,5", 1.0},
        {"1.2.3", 1.2},
        {"+-5", 0.0},
        {"- 5", 0.0},
        {"5 e3", 5.0},
        {"\xa0" "5", 0.0},   // no-break space is no blank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        ExpectSameNumber(ParseDecimal(c.text), c.expected);
    }
}

TEST(ParseDecimalTest, ConvertsCorrectlyRounded)
{
    // Exactly the nearest double, as a compiler reads the literal.
    EXPECT_EQ(ParseDecimal("0.1"), 0.1);
    EXPECT_EQ(ParseDecimal("2.2250738585072011e-308"), 2.2250738585072011e-308);
    EXPECT_EQ(ParseDecimal("4.9e-324"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(ParseDecimal("1.7976931348623157e308"), std::numeric_limits<double>::max());
    EXPECT_EQ(ParseDecimal("1.8e308"), INF);
    EXPECT_EQ(ParseDecimal(nullptr), 0.0);
}

TEST(ParseDecimalTest, OutOfRangeSideFollowsTheFirstSignificantDigit)
{
    const std::string zeros(400, '0');
    struct Case {
        std::string text;
        double expected;
    };
    const Case cases[] = {
        {"1" + zeros, INF},
        {"-1" + zeros, -INF},
        {zeros + "1", 1.0},
        {"0." + zeros + "1", 0.0},
        {"0." + zeros + "1e400", 0.1},
        {zeros + "1e-330", 0.0},
        {"1" + zeros + "e-400", 1.0},
        {"1e99999999999999999999", INF},
        {"1e-99999999999999999999", 0.0},
        {"0e99999999999999999999", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 24) + "... (" + std::to_string(c.text.size()) + " chars)");
        ExpectSameNumber(ParseDecimal(c.text.c_str()), c.expected);
    }
}

TEST(TruncateToInt32Test, CutsTowardZeroOrGivesTheMostNegative)
{
    struct Case {
        double value;
        int32_t expected;
    };
    const Case cases[] = {
        {1.0, 1},
        {1.9, 1},
        {0.5, 0},
        {-0.0, 0},
        {-1.0, -1},
        {-1.9, -1},
        {2147483647.0, INT32_MAX},
        {2147483647.9, INT32_MAX},
        {2147483648.0, INT32_MIN},
        {-2147483648.0, INT32_MIN},
        {-2147483648.9, INT32_MIN},
        {-2147483649.0, INT32_MIN},
        {1e12, INT32_MIN},
        {INF, INT32_MIN},
        {-INF, INT32_MIN},
        {std::numeric_limits<double>::quiet_NaN(), INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TruncateToInt32(c.value), c.expected);
    }
    // Not the most negative by accident: the value just above it fits.
    EXPECT_EQ(TruncateToInt32(-2147483647.5), -2147483647);
}

}  // namespace
