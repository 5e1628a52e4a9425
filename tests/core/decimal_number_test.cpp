/*
 * Feeds ParseDecimal and TruncateToInt32 tables of input and expected result, and compares every
 * row. The ParseDecimal tests go from accepted syntax, through rounding and exponents far out of
 * range, to exact halfway cases hundreds of digits long. Two comparison helpers divide the work:
 * ExpectSameNumber tolerates a few units in the last place but checks the sign, while
 * ExpectSameBits accepts only the identical double. A row that must prove correct rounding
 * therefore belongs in a test that compares exactly. The tests share no state and can run in any
 * order.
 */
#include "core/decimal_number.h"

#include <gtest/gtest.h>

#include <string.h>

#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>
#include <string>

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// Equal values with equal signs: -0 is not +0 here.
void ExpectSameNumber(double actual, double expected)
{
    // Infinity is compared exactly because EXPECT_DOUBLE_EQ works on distance in representable
    // steps, and the largest finite double is only one step below infinity. Without this branch a
    // result of DBL_MAX would pass for INF.
    if (std::isinf(expected)) {
        EXPECT_EQ(actual, expected);
    } else {
        // Passes up to four units in the last place, so this helper shows that the right number
        // was read, not that it was rounded correctly.
        EXPECT_DOUBLE_EQ(actual, expected);
    }
    // The comparisons above treat -0.0 and 0.0 as equal; only the sign bit tells "-0" from "0".
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << actual;
}

// The longest valid prefix counts and the rest is ignored; text without a number at its start
// gives 0.
TEST(ParseDecimalTest, AcceptsOnlyDecimalForms)
{
    struct Case {
        const char* text;
        double expected;
    };
    // For "-.5e1x" the sign is taken, the missing integer digits are allowed, .5 is scaled by ten
    // and reading stops at x, giving -5. An exponent mark without digits is dropped, so "5e+" is
    // 5. "0x10" stops after its first 0, and words such as "inf" and "nan" are no numbers at all,
    // although strtod would accept them.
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
        // The quotes make the empty text and leading blanks visible in a failure message.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        ExpectSameNumber(ParseDecimal(c.text), c.expected);
    }
}

TEST(ParseDecimalTest, ConvertsCorrectlyRounded)
{
    // Exactly the nearest double, as a compiler reads the literal.
    EXPECT_EQ(ParseDecimal("0.1"), 0.1);
    // The largest subnormal, one step below DBL_MIN. A conversion that rounds first at normal
    // precision and then again for the subnormal range can miss it.
    EXPECT_EQ(ParseDecimal("2.2250738585072011e-308"), 2.2250738585072011e-308);
    // The smallest subnormal is about 4.94e-324, so 4.9e-324 is not exact but has it as its
    // nearest double.
    EXPECT_EQ(ParseDecimal("4.9e-324"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(ParseDecimal("1.7976931348623157e308"), std::numeric_limits<double>::max());
    // Finite as written, but above the halfway point past DBL_MAX (about 1.79769e308), so rounding
    // carries it to infinity.
    EXPECT_EQ(ParseDecimal("1.8e308"), INF);
    // A null pointer reads like text without a number.
    EXPECT_EQ(ParseDecimal(nullptr), 0.0);
}

// Whether a number overflows or vanishes depends on the digits and the exponent together. Neither
// a long run of zeros nor a huge exponent decides it alone.
TEST(ParseDecimalTest, OutOfRangeSideFollowsTheFirstSignificantDigit)
{
    // 400 places exceed a double's decimal range on either side (about 308 up, 324 down), so an
    // intermediate value built from the digits alone would already be infinite or zero.
    const std::string zeros(400, '0');
    struct Case {
        std::string text;
        double expected;
    };
    // In the fifth row the digit 1 stands 401 places after the point, so the value is 10^-401
    // times 10^400, or 0.1. In the same way 150000 zeros after the point with exponent 150005
    // leave 10^(150005 - 150001) = 10000. Exponents of twenty nines do not fit a 64-bit integer,
    // so they must saturate and not wrap. A zero has no significant digit and stays 0 under any
    // exponent.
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
        // The side follows the first significant digit even far beyond a double's range: 150000
        // leading zeros against an exponent of a million, and the other way round.
        {"0." + std::string(150000, '0') + "1e1000000", INF},
        {"0." + std::string(150000, '0') + "1e150005", 10000.0},
        {"1" + std::string(150000, '0') + "e-1000000", 0.0},
    };
    for (const Case& c : cases) {
        // Texts run to 150000 characters, so a failure shows only the start and the length.
        SCOPED_TRACE(c.text.substr(0, 24) + "... (" + std::to_string(c.text.size()) + " chars)");
        ExpectSameNumber(ParseDecimal(c.text.c_str()), c.expected);
    }
}

// The same bits (so -0 is not +0, and no neighbour passes).
void ExpectSameBits(double actual, double expected)
{
    // Copying the bytes is the defined way to read a double's representation; a pointer cast would
    // break the aliasing rules.
    uint64_t a = 0, e = 0;
    memcpy(&a, &actual, sizeof a);
    memcpy(&e, &expected, sizeof e);
    // Hexadecimal floating output shows every bit of the significand, so neighbours that print
    // alike in decimal can be told apart.
    EXPECT_EQ(a, e) << std::hexfloat << actual << " instead of " << expected;
}

// Exact halfway points between neighbouring doubles go to the even one; a digit above them, even
// hundreds of places further on (beyond the digits a conversion must keep), goes up.
TEST(ParseDecimalTest, RoundsHalfwayToEvenAndSeesEveryDigit)
{
    // The step above 1 is 2^-52, so the tie between 1 and ONE_UP lies at 1 + 2^-53, which is h1.
    const double ONE_UP = std::nextafter(1.0, 2.0);
    const double MIN_SUB = std::numeric_limits<double>::denorm_min();
    const double MIN_NORMAL = std::numeric_limits<double>::min();
    const double MAX = std::numeric_limits<double>::max();
    // Appended to a tie, the zeros leave its value unchanged but push the next digit beyond any
    // fixed-size digit buffer of ordinary length.
    const std::string zeros(1000, '0');
    // 1 + 2^-53, 1 + 3 * 2^-53, 3 * 2^-1075 (exactly, 758 digits), 2^1024 - 2^970 (DBL_MAX + half an
    // ulp) and (2^53 - 1) * 2^-1075 (halfway between the largest subnormal and DBL_MIN).
    const std::string h1 = "1.00000000000000011102230246251565404236316680908203125";
    const std::string h3 = "1.00000000000000033306690738754696212708950042724609375";
    // One and a half times the smallest subnormal, about 7.41e-324. The exponent is not part of
    // the string, so that rows can alter the last digit or append more before adding it.
    const std::string s3 = "7.4109846876186981626485318930233205854758970392148714663837852375101326090531312779794975"
            "454245398856969484704316857659638998506553390969459816219401617281718945106978546710679176"
            "872575177347315553307795408549809608457500958111373034747658096871009590975442271004757307"
            "809711118935784838675653998783503015228055934046593739791790738723868299395818481660169122"
            "019456499931289798411362062484498678713572180352209017023903285791732520220528974020802906"
            "854021606612375549983402671300035812486479041385743401875520901590172592547146296175134159"
            "774938718574737870961645638908718119841271673056017045493004705269590165763776884908267986"
            "972573366521765567941072508764337560846003984904972149117463085539556354188641513168478436"
            "313080237596295773983001708984375";
    // An integer of 309 digits without a point, so zeros appended to it multiply the value, unlike
    // those appended to h1 or s3.
    const std::string dm = "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017"
            "977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273"
            "854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704"
            "342711559699508093042880177904174497792";
    const std::string nm = "2.2250738585072011360574097967091319759348195463516456480234261097248222220210769455165295"
            "239081350879141491589130396211068700864386945946455276572074078206217433799881410632673292"
            "535522868813721490129811224514518898490572223072852551331557550159143974763979834118019993"
            "239625482890171070818506906306666559949382757725720157630626906633326475653000092458883164"
            "330377797918696120494973903778297049050510806099407302629371289589500035837999672072543043"
            "602840788957717961509455167482434710307026091446215722898802581825451803257070188608721131"
            "280795122334262883686223215037756666225039825343359745688844239002654981983854879482922068"
            "947216898310996983658468140228542433306603398508864458040010349339704275671864433837704860"
            "3786162277173854562306587467901408672332763671875";
    struct Case {
        std::string text;
        double expected;
    };
    // Most ties come with a near miss: replacing the final digit by a smaller one puts the value
    // just below halfway, and a nonzero digit after it puts it just above. Lowering the last digit
    // of dm from 2 to 1 gives DBL_MAX instead of infinity, and the same digits behind "0." with
    // exponent 309 must give the same double. 2^53 + 3 lies between 2^53 + 2 and 2^53 + 4 and goes
    // to the latter, whose significand is even.
    const Case cases[] = {
        {h1, 1.0},                                            // tie, 1 is even
        {h1 + "1", ONE_UP},
        {h1 + zeros + "1", ONE_UP},                           // the deciding digit 1056 places in
        {h1 + zeros, 1.0},
        {h1.substr(0, h1.size() - 1) + "4" + std::string(900, '9'), 1.0},
        {h3, std::nextafter(ONE_UP, 2.0)},                    // tie, the upper one is even
        {"-" + h3, -std::nextafter(ONE_UP, 2.0)},
        {"2.4703282292062327e-324", 0.0},                     // just below half of 2^-1074
        {"2.4703282292062328e-324", MIN_SUB},                 // just above
        {"4.9406564584124654e-324", MIN_SUB},                 // 2^-1074
        {s3 + "e-324", 2 * MIN_SUB},                          // tie, 2 * 2^-1074 is even
        {s3.substr(0, s3.size() - 1) + "4e-324", MIN_SUB},
        {s3 + zeros + "1e-324", 2 * MIN_SUB},
        {nm + "e-308", MIN_NORMAL},                           // tie, DBL_MIN is even
        {nm.substr(0, nm.size() - 1) + "4e-308", std::nextafter(MIN_NORMAL, 0.0)},
        {"2.2250738585072011e-308", std::nextafter(MIN_NORMAL, 0.0)},
        {"2.2250738585072012e-308", MIN_NORMAL},
        {dm, INF},                                            // tie, DBL_MAX is odd: up, out of range
        {dm.substr(0, dm.size() - 1) + "1", MAX},
        {dm.substr(0, dm.size() - 1) + "1" + zeros, INF},    // 1000 places more: far out of range
        {"0." + dm.substr(0, dm.size() - 1) + "1e309", MAX},
        {"1.7976931348623158e308", MAX},
        {"1.7976931348623159e308", INF},
        {"0.1e-400", 0.0},
        {"-0.1e-400", -0.0},
        {"1" + zeros + "e-1000", 1.0},
        {"0." + zeros + "1e1001", 1.0},
        {"9007199254740993", 9007199254740992.0},             // 2^53 + 1: tie, to the even 2^53
        {"9007199254740995", 9007199254740996.0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"1e23", 1e23},
        {"8.98846567431158e307", 8.98846567431158e307},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 24) + "... (" + std::to_string(c.text.size()) + " chars)");
        // Bits are compared because the tolerance of ExpectSameNumber would accept the wrong
        // neighbour, which is the very error these rows look for.
        ExpectSameBits(ParseDecimal(c.text.c_str()), c.expected);
    }
}

// Values whose whole part does not fit, infinities and NaN give INT32_MIN. A plain C++ cast of
// such values is undefined.
TEST(TruncateToInt32Test, CutsTowardZeroOrGivesTheMostNegative)
{
    struct Case {
        double value;
        int32_t expected;
    };
    // The fraction is cut before the range matters: 2147483647.9 still fits as INT32_MAX, while
    // 2147483648.0 does not. INT32_MIN is therefore ambiguous, being both the true result for
    // -2147483648.9 and the mark for a value out of range.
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
