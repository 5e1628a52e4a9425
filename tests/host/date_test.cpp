// Date2Int: "Mmm dd yyyy" as an integer that orders by date; 0 for anything else.
#include "orbiter_api.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Date2IntTest, DatesAndNotDates) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"Apr 25 2006", 20060425},
        {"Jan  1 2000", 20000101},   // the compiler's blank-padded day
        {"Dec 31 1999", 19991231},
        {"Feb 29 2004", 20040229},   // leap year
        {"Feb 29 2000", 20000229},
        {"Feb 29 1900", 0},          // not a leap year
        {"Feb 29 2006", 0},
        {"Apr 31 2006", 0},
        {"Apr 30 2006", 20060430},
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

TEST(Date2IntTest, OrdersByDate) {
    char earlier[] = "Dec 31 2005";
    char later[] = "Jan  1 2006";
    EXPECT_LT(Date2Int(earlier), Date2Int(later));
}

}  // namespace
