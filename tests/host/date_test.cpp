// Date2Int: "Mmm dd yyyy" as the host's YYMMDD, (year mod 100) * 10000 + month * 100 + day; 0 for
// anything else.
#include "orbiter_api.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Date2IntTest, DatesAndNotDates) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"Apr 25 2006", 60425},
        {"Jan  1 2000", 101},        // the compiler's blank-padded day; year 2000 is 00
        {"Jan 01 2000", 101},
        {"Dec 31 1999", 991231},
        {"Dec 31 2099", 991231},     // only the year within its century counts
        {"Nov  9 2010", 101109},
        {"Jun 15 1906", 60615},
        {"Feb 29 2004", 40229},   // leap year
        {"Feb 29 2000", 229},
        {"Feb 29 1900", 0},          // not a leap year
        {"Feb 29 2006", 0},
        {"Apr 31 2006", 0},
        {"Apr 30 2006", 60430},
        {"Apr 0 2006", 0},
        {"Apr 25 06", 0},
        {"Apr 25 20060", 0},
        {"Apr 25 2006 ", 0},
        {"apr 25 2006", 0},
        {"April 25 2006", 0},
        {"Apr252006", 0},
        {"Apr 123 2006", 0},
        {"", 0},
        {"Xyz 25 2006", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(Date2Int(&text[0]), c.value);
    }
    EXPECT_EQ(Date2Int(nullptr), 0);
}

// Within one century.
TEST(Date2IntTest, OrdersByDate) {
    char earlier[] = "Dec 31 2005";
    char later[] = "Jan  1 2006";
    EXPECT_LT(Date2Int(earlier), Date2Int(later));
}

}  // namespace
