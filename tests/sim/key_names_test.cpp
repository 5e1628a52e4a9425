/*
 * Checks three lookups by table: a key's label or number to its code, a button's label or number
 * to its index, and a typed character to its scan code. In all three, -1 means no match.
 */
#include "key_names.h"

#include <gtest/gtest.h>

namespace {

// Labels match in either letter case. A plain number from 0 to 255 is the code itself, so the name
// "0" gives 0, while the typed character '0' further down gives scan code 11. Trailing letters, as
// in "3x", void a number.
TEST(KeyNames, LabelsKeysAndCodes) {
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"R/S", 31}, {"r/s", 31}, {"S", 31}, {"s", 31}, {"Nxt", 13}, {"=", 13}, {"+", 13}, {"Prv", 12}, {"-", 12},
        {"Set", 53}, {"/", 53}, {"Inp", 38}, {"L", 38}, {"Snd", 18}, {"E", 18}, {"0", 0}, {"57", 57},
        {"255", 255}, {"256", -1}, {"-1", -1}, {"Fire", -1}, {"", -1}, {"3x", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyCodeFromName(c.name), c.code);
    }
}

// Numbers 0 to 5 name a button directly and 6 is refused. "S" is a key's name but no button's.
TEST(KeyNames, Buttons) {
    struct Case {
        const char* name;
        int button;
    } cases[] = {{"R/S", 0}, {"Snd", 5}, {"inp", 4}, {"0", 0}, {"5", 5}, {"6", -1}, {"S", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ButtonFromName(c.name), c.button);
    }
}

TEST(KeyNames, TypedCharactersToScanCodes) {
    struct Case {
        int ch;
        int code;
    } cases[] = {{'s', 31}, {'S', 31}, {'l', 38}, {'e', 18}, {'=', 13}, {'+', 13}, {'-', 12}, {'/', 53}, {'1', 2},
                 {'0', 11}, {'~', -1}, {200, -1}, {-1, -1}};
    // 200 and -1 show that values outside ASCII get -1 as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(ScanCodeOfChar(c.ch), c.code);
    }
}

}  // namespace
