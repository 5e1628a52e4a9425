/*
 * Checks how TOML scenario text becomes a Scenario, and which texts and files are refused with
 * which message. Most tests hand text to ReadScenarioText with a name for messages and a base
 * folder, then look at the filled Scenario or the error string. Many refusals are pinned to a
 * line, so the line count of the embedded texts is part of those expectations. The ScenarioFiles
 * fixture adds a temporary folder holding a subfolder, a FIFO and an empty events file, for checks
 * that depend on what a path really is. Whole files go through ReadScenarioFile under a watchdog,
 * since a blocked open or an endless read would otherwise stall the tests.
 */
#include "scenario_reader.h"

#include "temp_folder.h"
#include "watchdog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

const char EXAMPLE[] = R"(
[run]
duration = 20.0
steps_per_second = 16
display = [300, 280]
events = "cues/events.txt"
sound = false
observe = "refresh"

[[vessel]]
name = "A"
dry_mass = 100.0
propellant = 50.0
efficiency = 0.9
main = { count = 2, thrust = 10.0, isp = 100.0 }
groups = [ { id = 64, count = 1, thrust = 5.0, isp = 50.0 } ]

[[vessel]]
name = "B"
focus = true
dry_mass = 100.0

[[at]]
t = 3.0
key = "R/S"
[[at]]
t = 1.0
button = "Inp"
mouse = "right"
[[at]]
t = 3.0
throttle = { vessel = "A", thruster = 1, level = 0.25 }
[[at]]
t = 2.0
add = { name = "C", dry_mass = 1.0 }
index = 0
)";

TEST(ScenarioReader, ReadsTheExample) {
    Scenario s;
    std::string error;
    ASSERT_TRUE(ReadScenarioText(EXAMPLE, "example.toml", "/scenarios", &s, &error)) << error;
    EXPECT_DOUBLE_EQ(s.duration, 20.0);
    // The step is the reciprocal of steps_per_second: 1 / 16 = 0.0625, which a double holds
    // exactly.
    EXPECT_DOUBLE_EQ(s.step, 0.0625);
    EXPECT_EQ(s.width, 300);
    EXPECT_EQ(s.height, 280);
    // A relative path is joined to the base folder passed in, here "/scenarios". The file need not
    // exist for the text to be accepted.
    EXPECT_EQ(s.events, "/scenarios/cues/events.txt");
    EXPECT_EQ(s.sound, SoundChoice::None);
    EXPECT_FALSE(s.observeEveryStep);
    ASSERT_EQ(s.vessels.size(), 2u);
    // The main table becomes a group of its own ahead of the groups array, so one main and one
    // array entry make two, and id 64 lands at index 1.
    EXPECT_EQ(s.vessels[0].desc.groups.size(), 2u);
    EXPECT_EQ(s.vessels[0].desc.groups[1].group, 64);
    EXPECT_DOUBLE_EQ(s.vessels[0].desc.efficiency, 0.9);
    EXPECT_TRUE(s.vessels[1].focus);
}

// Times 3, 1, 3, 2 must come out as 1, 2, 3, 3: button, add, key, throttle. The sort has to be
// stable, or the key and the throttle at 3 s could change places.
TEST(ScenarioReader, ActionsInTimeOrderAndFileOrderWithinATime) {
    Scenario s;
    std::string error;
    ASSERT_TRUE(ReadScenarioText(EXAMPLE, "example.toml", "/scenarios", &s, &error)) << error;
    ASSERT_EQ(s.actions.size(), 4u);
    EXPECT_EQ(s.actions[0].kind, ActionKind::Button);
    EXPECT_EQ(s.actions[0].event, PANEL_MOUSE_RBDOWN);
    EXPECT_EQ(s.actions[1].kind, ActionKind::Add);
    EXPECT_EQ(s.actions[1].index, 0);
    EXPECT_EQ(s.actions[2].kind, ActionKind::Key);   // both at 3 s: as the file has them
    EXPECT_EQ(s.actions[3].kind, ActionKind::Throttle);
    EXPECT_DOUBLE_EQ(s.actions[3].level, 0.25);
    EXPECT_EQ(s.actions[3].line, 30);   // its [[at]] header
}

// The base folder is "/x", so joining either value to it would show up as a changed string. "none"
// is a keyword here and not a relative file name.
TEST(ScenarioReader, EventsNoneAndAbsolutePathsStayAsWritten) {
    const char* text = "[run]\nevents = \"none\"\nmodule = \"/opt/m.so\"\n[[vessel]]\nname = \"A\"\ndry_mass = 1.0\n";
    Scenario s;
    std::string error;
    ASSERT_TRUE(ReadScenarioText(text, "s.toml", "/x", &s, &error)) << error;
    EXPECT_EQ(s.events, "none");
    EXPECT_EQ(s.module, "/opt/m.so");
}

// Both ends of the run are inclusive: with a duration of 10, t = 0 and t = 10 pass, while a
// millionth past the end or a thousandth before the start is refused.
TEST(ScenarioReader, TimesOnTheRunsBoundsAreAccepted) {
    // The time is kept as text and pasted into the TOML as it stands, so whole numbers and
    // decimals both reach the reader.
    struct Case {
        const char* t;
        bool ok;
    } cases[] = {{"0", true}, {"10", true}, {"10.000001", false}, {"-0.001", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        std::string text = std::string("[run]\nduration = 10\n[[vessel]]\nname = \"A\"\ndry_mass = 1.0\n[[at]]\nt = ") +
                           c.t + "\nkey = \"S\"\n";
        Scenario s;
        std::string error;
        EXPECT_EQ(ReadScenarioText(text, "s.toml", "/x", &s, &error), c.ok) << error;
    }
}

}  // namespace

namespace {

const std::string ONE_VESSEL = "[[vessel]]\nname = \"A\"\ndry_mass = 1.0\n";

// Gives a key of that many parts joined by dots: Dotted(3) is "a.a.a". A count below 2 still gives
// the single part "a".
std::string Dotted(int parts) {
    std::string key = "a";
    for (int k = 1; k < parts; ++k) key += ".a";
    return key;
}

// Each level wraps the next in an inline table under a dotted key, so depth grows by parts per
// level: Nested(2, 2) is "x = { a.a = { a.a = 1 } }". Nested(6, 11) has 66 parts in its inner keys
// and Nested(6, 10) has 60, on either side of 64 whether or not the leading x is counted.
std::string Nested(int levels, int parts) {   // x = { a.a = { a.a = ... 1 } }
    std::string text = "x = ";
    for (int k = 0; k < levels; ++k) text += "{ " + Dotted(parts) + " = ";
    text += "1";
    for (int k = 0; k < levels; ++k) text += " }";
    return text + "\n";
}

// Keys and headers of tens of thousands of parts overflow the TOML library's stack: refused before
// parsing, with the line, at more than 64 tables deep, counted along inline tables and below headers.
TEST(ScenarioReader, KeysThatNestTooDeepAreRefusedBeforeParsing) {
    struct Case {
        const char* what;
        std::string text;
        int line;   // 0: not refused as too deep
    };
    const std::string longString = "name = \"\"\"\n" + Dotted(100) + "\n\"\"\"\n";
    // Pairs sit on both sides of the limit: 64 parts pass and 65 do not, and a header of 32 leaves
    // room for a key of 32 but not 33. Depth is not carried from one header to the next or between
    // sibling tables, so 40 and 40 pass. The later cases hold dots that separate no key parts.
    const Case cases[] = {
        {"a dotted key of 50,000 parts", Dotted(50000) + " = 1\n", 1},
        {"a table header of 50,000 parts", ONE_VESSEL + "[" + Dotted(50000) + "]\n", 4},
        {"an array-of-tables header of 50,000 parts", ONE_VESSEL + "[[" + Dotted(50000) + "]]\n", 4},
        {"a key of 50,000 parts in an inline table", "x = { y = 1, " + Dotted(50000) + " = 2 }\n", 1},
        {"a key of 65 parts", "\n" + Dotted(65) + " = 1\n", 2},
        {"a key of 64 parts", Dotted(64) + " = 1\n", 0},
        {"a header of 65 parts", "[" + Dotted(65) + "]\n", 1},
        {"a header of 64 parts", "[" + Dotted(64) + "]\n", 0},
        {"a key of 33 parts below a header of 32", "[" + Dotted(32) + "]\n" + Dotted(33) + " = 1\n", 2},
        {"a key of 32 parts below a header of 32", "[" + Dotted(32) + "]\n" + Dotted(32) + " = 1\n", 0},
        {"a header starts again from the top", "[" + Dotted(40) + "]\n[" + Dotted(40) + "]\n", 0},
        {"inline tables whose keys add up to 66", Nested(6, 11), 1},
        {"inline tables whose keys add up to 60", Nested(6, 10), 0},
        {"sibling inline tables do not add up", "x = [" + std::string("{ " + Dotted(40) + " = 1 }, ") + "{ " +
                                                    Dotted(40) + " = 1 }]\n", 0},
        {"dots in a comment", "# " + Dotted(100) + "\n", 0},
        {"dots in a string", "x = \"" + Dotted(100) + "\"\n", 0},
        {"dots in a quoted key", "\"" + Dotted(100) + "\" = 1\n", 0},
        {"dots in a literal key", "'" + Dotted(100) + "' = 1\n", 0},
        {"dots in numbers", "x = [" + std::string(200, '1') + ".5, 1.5, 2.5e3]\n" + "y = 1979-05-27T07:32:00.5Z\n", 0},
        {"a multi-line string, then a deep key", longString + Dotted(65) + " = 1\n", 4},
        {"a multi-line literal string", "x = '''\n" + Dotted(100) + "'''\n" + Dotted(65) + " = 1\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        std::string error;
        // The vessel goes last so that the line numbers of the case's own text do not move.
        const bool read = ReadScenarioText(c.text + ONE_VESSEL, "deep.toml", "/x", &s, &error);
        const bool deep = error.find("nests tables more than 64 deep") != std::string::npos;
        EXPECT_EQ(deep, c.line > 0) << error.substr(0, 200);
        if (c.line > 0) {
            EXPECT_FALSE(read);
            // rfind with position 0 matches at the very start or not at all, so this is a test for
            // a prefix.
            EXPECT_EQ(error.rfind("deep.toml:" + std::to_string(c.line) + ": ", 0), 0u) << error;
        }
    }
}

// The reader's named values, in any letter case; stored as the runner compares them.
TEST(ScenarioReader, NamedValuesInAnyLetterCase) {
    const char* text = R"([run]
observe = "Refresh"
events = "NONE"
[[vessel]]
name = "A"
dry_mass = 1.0
main = { count = 1 }
hover = { count = 1 }
[[at]]
t = 0
key = "r/s"
[[at]]
t = 0
button = "inp"
mouse = "RIGHT"
[[at]]
t = 0
cut = { vessel = "A", group = "Hover" }
[[expect]]
t = 0
lamp = "aborted"
lit = false
state = "Setup"
figure = "Main Thrust"
text = "0"
input_box = "None"
level = { group = "MAIN", value = 0 }
)";
    Scenario s;
    std::string error;
    ASSERT_TRUE(ReadScenarioText(text, "case.toml", "/x", &s, &error)) << error;
    EXPECT_FALSE(s.observeEveryStep);
    EXPECT_EQ(s.events, "none");
    ASSERT_EQ(s.actions.size(), 3u);
    // Key and button labels are stored as numbers: "r/s" becomes 31 and "inp" becomes 4, whatever
    // their case.
    EXPECT_EQ(s.actions[0].key, 31);
    EXPECT_EQ(s.actions[1].button, 4);
    EXPECT_EQ(s.actions[1].event, PANEL_MOUSE_RBDOWN);
    EXPECT_EQ(s.actions[2].group, THGROUP_HOVER);
    ASSERT_EQ(s.expectations.size(), 1u);
    // Names kept as text are folded to one fixed case: lamps to upper, and states, figures and
    // input boxes to lower.
    EXPECT_EQ(s.expectations[0].lamp, "ABORTED");
    EXPECT_EQ(s.expectations[0].state, "setup");
    EXPECT_EQ(s.expectations[0].figure, "main thrust");
    EXPECT_EQ(s.expectations[0].inputBox, "none");
    EXPECT_EQ(s.expectations[0].group, THGROUP_MAIN);
}

// GoogleTest builds a new fixture object for each test, so the tests here do not share a folder.
class ScenarioFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        dir_ = folder_.path().string();
        // Nothing ever writes to this FIFO, so a plain blocking open for reading would wait
        // forever. A fatal failure in SetUp keeps the test body from running.
        ASSERT_EQ(mkfifo((dir_ + "/fifo").c_str(), 0600), 0);
        folder_.MakeFolder("folder");
        folder_.Write("events.txt", "");
    }
    rider_test::TempFolder folder_;
    std::string dir_;
};

// [run] events that is there but is no file: the scenario's error, at its line, saying what it is.
TEST_F(ScenarioFiles, EventsThatAreNotFilesAreRefusedAtTheirLine) {
    struct Case {
        const char* events;
        const char* message;   // "" when taken
    };
    // Messages quote the value as written, not the joined path: "folder" is looked up under dir_
    // but reported as "folder".
    const Case cases[] = {
        {"folder", "events folder is a folder, not an events file"},
        {"fifo", "events fifo is a FIFO (named pipe), not an events file"},
        {"/dev/null", "events /dev/null is a device, not an events file"},
        {"events.txt", ""},
        {"missing.txt", ""},   // found missing when the run is made
        {"none", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        Scenario s;
        std::string error;
        const std::string text = "[run]\nduration = 1\nevents = \"" + std::string(c.events) + "\"\n" + ONE_VESSEL;
        EXPECT_EQ(ReadScenarioText(text, "s.toml", dir_, &s, &error), *c.message == '\0') << error;
        if (*c.message != '\0') {
            EXPECT_EQ(error, std::string("s.toml:3: ") + c.message);
        }
    }
}

// Only a regular file of at most 1 MiB is read as a scenario; the rest is refused at once, a FIFO
// included (run with a time limit, so a hang fails the test).
TEST_F(ScenarioFiles, OnlyRegularFilesUpToTheLimitAreRead) {
    // The 3 is for "# " and the newline, so comment and vessel together fill exactly
    // MAX_SCENARIO_BYTES; over.toml has one newline more.
    const std::string comment = "# " + std::string(MAX_SCENARIO_BYTES - ONE_VESSEL.size() - 3, 'x') + "\n";
    folder_.Write("limit.toml", comment + ONE_VESSEL);
    folder_.Write("over.toml", comment + ONE_VESSEL + "\n");
    ASSERT_EQ(std::filesystem::file_size(folder_.path() / "limit.toml"), static_cast<uintmax_t>(MAX_SCENARIO_BYTES));
    // Reading through this link would never reach an end of file, so the kind of the target has to
    // be checked, not the link or the size alone.
    ASSERT_EQ(symlink("/dev/zero", (dir_ + "/zero.toml").c_str()), 0);
    // A relative link target is resolved from the link's own folder, so this reaches limit.toml
    // beside it. A link to a regular file is accepted.
    ASSERT_EQ(symlink("limit.toml", (dir_ + "/link.toml").c_str()), 0);
    struct Case {
        const char* file;
        const char* message;   // "" when read
    };
    const Case cases[] = {
        {"folder", ": is a folder, not a scenario file"},
        {"fifo", ": is a FIFO (named pipe), not a scenario file"},
        {"zero.toml", ": is a device, not a scenario file"},
        {"over.toml", ": is larger than 1048576 bytes (1 MiB), the most a scenario file may hold"},
        {"limit.toml", ""},
        {"link.toml", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir_ + "/" + c.file;
        // The returned number tells the outcomes apart: 1 read with one vessel, 3 read with
        // another count, 0 refused with the exact message, 2 refused with a different one.
        const int outcome = rider_test::RunWithWatchdog([&] {
            Scenario s;
            std::string error;
            if (ReadScenarioFile(path, &s, &error)) return s.vessels.size() == 1 ? 1 : 3;
            return error == path + c.message ? 0 : 2;
        });
        EXPECT_EQ(outcome, *c.message == '\0' ? 1 : 0);
    }
}

}  // namespace
