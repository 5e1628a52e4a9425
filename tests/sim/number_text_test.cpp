/*
 * Pins how doubles become text, by tables of values: ShortestText has to read back as the same
 * double, and FixedText has to round to a number of digits without leaving a minus on zero.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

TEST(ShortestText, IsTheShortestTextThatReadsBackExactly) {
    struct Case {
        double value;
        // Shortest counts digits, not characters: 1e16 is written out in 17 characters while 1e17
        // takes an exponent, and 0.1 + 0.2 needs 17 digits where 0.1 needs one.
        const char* text;
    } cases[] = {
        {1.0, "1"}, {10.0, "10"}, {9.25, "9.25"}, {1e16, "10000000000000000"}, {1e17, "1e+17"}, {0.0001, "0.0001"},
        {1.5e-6, "1.5e-06"}, {-0.5, "-0.5"}, {359999.0000001, "359999.0000001"}, {1.0000001, "1.0000001"}, {0.1, "0.1"}, {1.0 / 3.0, "0.3333333333333333"}, {0.1 + 0.2, "0.30000000000000004"},
        {5.000001, "5.000001"}, {-2.5, "-2.5"}, {1e300, "1e+300"}, {-0.0, "-0"}, {0.0, "0"},
        {4.9406564584124654e-324, "5e-324"}, {INFINITY, "inf"}, {NAN, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortestText(c.value), c.text);
    }
}

TEST(ShortestText, ReadsBackBitForBit) {
    // The two neighbours of 1.0 are one double away from it, so a text one digit too short would
    // read back as 1.0.
    const double values[] = {9.25, 0.1 + 0.2, std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), 359999.0000001};
    for (double v : values) {
        SCOPED_TRACE(v);
        double back = std::strtod(ShortestText(v).c_str(), nullptr);
        // Compares bits because == would take -0.0 for 0.0.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0);
    }
}

// A cut-off error of -2e-16 s (the last bit of a step's time) read "-0.0000 s" beside "0.0000 s" for the
// same burn: a figure that rounds to zero has no sign.
TEST(FixedText, RoundsWithoutASignOnZero) {
    struct Case {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {-2.220446049250313e-16, 4, "0.0000"}, {-0.0, 3, "0.000"}, {-0.00049, 3, "0.000"}, {-0.0005001, 3, "-0.001"},
        {0.0, 0, "0"}, {-0.4, 0, "0"}, {-0.6, 0, "-1"}, {-12.5, 1, "-12.5"}, {1.25, 1, "1.2"}, {NAN, 3, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FixedText(c.value, c.digits), c.text);
    }
}

}  // namespace
