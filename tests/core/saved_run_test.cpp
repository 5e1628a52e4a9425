// A saved vessel's text: what is written reads back exactly, and a line a pilot damaged is refused whole.
#include "core/saved_run.h"

#include "core/slot_tables.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

// The base run that the tests vary. Fields not set here are zero from the initialiser, so the
// hover group is off and no abort is lit.
SavedRun Countdown()
{
    SavedRun run = {};
    run.index = 1;
    run.state = STATE_COUNTDOWN;
    run.coast = 12.5;
    run.burn = 10.0;
    run.mainThrust = 100.0;
    run.hoverThrust = 0.0;
    run.mainEnabled = 1;
    run.showBurn = 0;
    run.cursor = 4;
    run.highlight[4] = 1;
    return run;
}

void ExpectSame(const SavedRun& a, const SavedRun& b)
{
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.coast, b.coast);
    EXPECT_EQ(a.burn, b.burn);
    EXPECT_EQ(a.mainThrust, b.mainThrust);
    EXPECT_EQ(a.hoverThrust, b.hoverThrust);
    EXPECT_EQ(a.mainEnabled, b.mainEnabled);
    EXPECT_EQ(a.hoverEnabled, b.hoverEnabled);
    EXPECT_EQ(a.showBurn, b.showBurn);
    EXPECT_EQ(a.cursor, b.cursor);
    EXPECT_EQ(0, memcmp(a.highlight, b.highlight, sizeof a.highlight));
    EXPECT_EQ(a.abortLit, b.abortLit);
    // The time left of an abort is written only while the abort is lit, so for an unlit one there
    // is nothing in the text to compare it with.
    if (a.abortLit) {
        EXPECT_EQ(a.abortLeft, b.abortLeft);
    }
}

// Returning a std::string copies the line out of the local buffer, which ends with this function.
std::string Written(const SavedRun& run, const char* name)
{
    char text[SAVE_TEXT_SIZE];
    EXPECT_TRUE(WriteSavedRun(run, name, text, sizeof text));
    return text;
}

TEST(SavedRunText, ReadsAPilotCanFollow)
{
    // Index 1 is left out of the text, and so is the abort time while no abort is lit. The
    // highlight has one digit per field, so highlight[4] alone gives 00001.
    EXPECT_EQ(Written(Countdown(), "Rider-1"),
              "name=Rider-1 state=countdown coast=12.5 burn=10 main=100 hover=0 groups=main clock=coast cursor=4 "
              "highlight=00001");
    // The same run with the other choices: both groups are joined by a plus sign, the clock shows
    // the burn time, and the lit abort adds its field at the end.
    SavedRun aborted = Countdown();
    aborted.state = STATE_SETUP;
    aborted.hoverEnabled = 1;
    aborted.showBurn = 1;
    aborted.abortLit = 1;
    aborted.abortLeft = 3.25;
    EXPECT_EQ(Written(aborted, "X"),
              "name=X state=setup coast=12.5 burn=10 main=100 hover=0 groups=main+hover clock=burn cursor=4 "
              "highlight=00001 abort=3.25");
}

// Times left at a save are any doubles the clock made; each must come back to the last bit.
TEST(SavedRunText, NumbersAndNamesReadBackExactly)
{
    // Values that a short decimal form would lose: 1.0 / 3.0 needs 17 significant digits,
    // 2.0000000000000004 is the next double above 2, and 4.9e-324 is the smallest one above 0.
    // 359999.0 is the largest time the reader takes.
    const double times[] = {0.0, 0.1, 1.0 / 3.0, 359999.0, 1e-7, 4.9e-324, 2.0000000000000004, 123456.78901234567};
    // Names holding characters that mean something in the line: a blank or tab ends a field, '='
    // parts key from value, and '%' starts an escape. The control bytes, the UTF-8 text and the
    // empty name must come back unchanged too.
    const char* names[] = {"Rider-1", "a b", "semi;colon", "100%", "x=y", "tab\there", "\x7f\x01", "Ünïcode", ""};
    for (double t : times) {
        for (const char* name : names) {
            SCOPED_TRACE(std::to_string(t) + " " + name);
            SavedRun run = Countdown();
            run.coast = t;
            run.burn = t;
            run.abortLit = 1;
            // The reader refuses an abort time above its limit, so larger times are capped here:
            // 0.1 stays 0.1, while 359999.0 becomes ABORT_ANNUNCIATION_TIME.
            run.abortLeft = t > ABORT_ANNUNCIATION_TIME ? ABORT_ANNUNCIATION_TIME : t;
            // Any index other than 1 has to appear in the text, so 3 shows that it is written and
            // read back.
            run.index = 3;
            const std::string text = Written(run, name);
            // The name "semi;colon" is the row that matters here: its semicolon must be escaped in
            // the text and still come back in the name.
            EXPECT_EQ(text.find(';'), std::string::npos);
            SavedRun back;
            char readName[SAVE_NAME_SIZE];
            // The checks below use what this call fills in, so a refusal ends the test here.
            ASSERT_TRUE(ReadSavedRun(text.c_str(), readName, sizeof readName, back)) << text;
            EXPECT_STREQ(readName, name);
            ExpectSame(back, run);
        }
    }
}

TEST(SavedRunText, ALineThatDoesNotFitIsNotWritten)
{
    // The name alone is as long as the buffer, which leaves no room for its key, the other fields
    // or the closing NUL.
    const std::string name(SAVE_TEXT_SIZE, 'n');
    char text[SAVE_TEXT_SIZE];
    EXPECT_FALSE(WriteSavedRun(Countdown(), name.c_str(), text, sizeof text));
    // The array is large enough for this line, but the size passed is 20, and that size is the
    // limit that counts.
    EXPECT_FALSE(WriteSavedRun(Countdown(), "Rider-1", text, 20));
}

// Each row: a line as a pilot may have left it, and whether it is taken.
TEST(SavedRunText, DamagedLinesAreRefusedWhole)
{
    // The first 12 characters are "name=Rider-1", so good.substr(12) is the rest of the line from
    // the blank before state; rows use it to put another name in front.
    const std::string good =
        "name=Rider-1 state=burn coast=0 burn=4 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100";
    // The rows fix the rules of the reader. Fields may come in any order and unknown ones are
    // skipped; index and abort may be absent, the others may not. Times run from 0 to 359999,
    // thrusts to 100, abort to 6 and the cursor from 0 to 4, with the bounds included. A name must
    // leave room for its NUL, so SAVE_NAME_SIZE characters are one too many.
    struct Case {
        const char* what;
        std::string text;
        bool taken;
    } cases[] = {
        {"as written", good, true},
        {"fields in another order", "name=Rider-1 cursor=2 highlight=00100 clock=burn groups=hover hover=25 main=50 burn=4 coast=0 state=burn", true},
        {"an unknown field, of a later version", good + " colour=red", true},
        {"blanks and tabs between fields", "name=Rider-1 \t state=burn  coast=0 burn=4 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", true},
        {"exponent", "name=Rider-1 state=burn coast=0 burn=4e0 main=5E1 hover=25 groups=hover clock=burn cursor=2 highlight=00100", true},
        {"on the bounds", "name=Rider-1 state=setup coast=359999 burn=0 main=100 hover=0 groups=none clock=coast cursor=0 highlight=10000 abort=6", true},
        {"empty", "", false},
        {"a name only", "name=Rider-1", false},
        {"a name without its key", "Rider-1" + good.substr(12), false},
        {"the second vessel of its name", good + " index=2", true},
        {"index 0", good + " index=0", false},
        {"index not whole", good + " index=1.5", false},
        {"no name", "state=burn coast=0 burn=4 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"a field missing", "name=Rider-1 state=burn coast=0 burn=4 main=50 hover=25 groups=hover clock=burn cursor=2", false},
        {"unknown state", "name=Rider-1 state=flying coast=0 burn=4 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"time above 359999", "name=Rider-1 state=burn coast=0 burn=360000 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"negative time", "name=Rider-1 state=burn coast=-1 burn=4 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"thrust above 100", "name=Rider-1 state=burn coast=0 burn=4 main=100.5 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"abort above 6", good + " abort=6.5", false},
        {"not a number", "name=Rider-1 state=burn coast=0 burn=four main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"number with junk", "name=Rider-1 state=burn coast=0 burn=4s main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"hexadecimal", "name=Rider-1 state=burn coast=0 burn=0x4 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"inf", "name=Rider-1 state=burn coast=0 burn=inf main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"overflow to infinity", "name=Rider-1 state=burn coast=0 burn=1e999 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"cursor 5", "name=Rider-1 state=burn coast=0 burn=4 main=50 hover=25 groups=hover clock=burn cursor=5 highlight=00100", false},
        {"highlight too short", "name=Rider-1 state=burn coast=0 burn=4 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=0010", false},
        {"highlight not a flag", "name=Rider-1 state=burn coast=0 burn=4 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00200", false},
        {"bad groups", "name=Rider-1 state=burn coast=0 burn=4 main=50 hover=25 groups=retro clock=burn cursor=2 highlight=00100", false},
        {"a field without '='", good + " abort", false},
        {"a bad escape in the name", "name=Ride%r-1 state=burn coast=0 burn=4 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"an escaped NUL in the name", "name=Ride%00r state=burn coast=0 burn=4 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"a cut escape at the name's end", "name=Rider% state=burn coast=0 burn=4 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100", false},
        {"a name too long to read back", "name=" + std::string(SAVE_NAME_SIZE, 'n') + good.substr(12), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedRun run;
        char name[SAVE_NAME_SIZE];
        // After a refusal only the result is checked; name and run are not looked at.
        EXPECT_EQ(ReadSavedRun(c.text.c_str(), name, sizeof name, run), c.taken);
        if (c.taken) {
            // All accepted rows carry the same name, so one comparison serves them, also where
            // fields are reordered or parted by tabs.
            EXPECT_STREQ(name, "Rider-1");
        }
    }
}

TEST(SavedRunText, AVeryLongLineIsReadWithoutCopying)
{
    std::string text = "name=Rider-1 state=burn coast=0 burn=4 main=50 hover=25 groups=hover clock=burn cursor=2 highlight=00100";
    // An unknown field with a value of 1048576 characters: it is skipped like a short one, and the
    // line is still accepted.
    text += " x=" + std::string(1 << 20, 'y');
    SavedRun run;
    char name[SAVE_NAME_SIZE];
    EXPECT_TRUE(ReadSavedRun(text.c_str(), name, sizeof name, run));
    // The line already holds burn=4. This second burn, a hundred digits long and about 1.1e99,
    // comes after the long field and must still get the whole line refused.
    text += " burn=" + std::string(100, '1');
    EXPECT_FALSE(ReadSavedRun(text.c_str(), name, sizeof name, run));
}

}  // namespace
