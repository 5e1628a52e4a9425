// Every malformed construct of the scenario format is refused as "FILE:LINE: message", pointing at the
// line that holds the fault, and nothing of the scenario is used.
#include "scenario_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string VESSEL = "[[vessel]]\nname = \"A\"\nfocus = true\ndry_mass = 1000\nmain = { count = 1, thrust = 10, isp = 3000 }\n";

struct Case {
    const char* what;
    // A std::string, because one case carries a NUL that a plain C string would end at. That case
    // passes its length: 6 characters for the first line, 12 for the second, the NUL and the
    // newline make 20.
    std::string text;
    // Counted from 1. A fault in one value names that value's line, while something absent from an
    // entry names the entry's header: after VESSEL, an [[at]] without t gives 6, but button = 6
    // two lines further down gives 8.
    int line;              // the line the message names
    // Empty for the faults of TOML syntax: find("") succeeds on any text, so those cases pin down
    // only the file name and the line.
    const char* message;   // a part of the message
};

TEST(BadScenarios, EachMalformedConstructIsRefusedWithItsLine)
{
    // Cases about [run] append VESSEL so that the lack of a vessel is not a second fault in the
    // same text.
    const Case cases[] = {
        {"broken TOML", "[run\nduration = 1\n", 1, ""},
        {"a key given twice", "[run]\nduration = 1\nduration = 2\n", 3, ""},
        {"NUL byte", std::string("[run]\nduration = 1\0\n", 20), 2, ""},
        {"no vessel", "[run]\nduration = 1\n", 1, "at least one [[vessel]]"},
        {"unknown table", "[flight]\nx = 1\n" + VESSEL, 1, "unknown key 'flight'"},
        {"unknown key", "[run]\nspeed = 2\n" + VESSEL, 2, "unknown key 'speed' in [run]"},
        {"text for a number", "[run]\nduration = \"ten\"\n" + VESSEL, 2, "duration must be a number"},
        {"a negative duration", "[run]\nduration = -1\n" + VESSEL, 2, "duration -1 is outside"},
        {"a zero step", "[run]\nstep = 0\n" + VESSEL, 2, "step 0 is outside"},
        {"NaN", "[run]\nduration = nan\n" + VESSEL, 2, "must be a finite number"},
        {"infinity", "[run]\nrefresh = inf\n" + VESSEL, 2, "must be a finite number"},
        {"step and steps_per_second", "[run]\nstep = 0.1\nsteps_per_second = 10\n" + VESSEL, 3, "not both"},
        {"sound not a flag", "[run]\nsound = 1\n" + VESSEL, 2, "must be true or false"},
        {"a vessel without a name", "[[vessel]]\nfocus = true\n", 1, "needs a name"},
        {"an empty vessel name", "[[vessel]]\nname = \"\"\n", 2, "must not be empty"},
        {"two vessels of one name", VESSEL + VESSEL, 6, "already exists"},
        {"two focus vessels", VESSEL + "[[vessel]]\nname = \"B\"\nfocus = true\ndry_mass = 1\n", 6, "only one vessel"},
        {"a group of 65 thrusters", "[[vessel]]\nname = \"A\"\nmain = { count = 65 }\n", 3, "outside 0 to 64"},
        {"an action without t", VESSEL + "[[at]]\nkey = \"S\"\n", 6, "needs a time t"},
        {"an action after the end", "[run]\nduration = 1\n" + VESSEL + "[[at]]\nt = 5\nkey = \"S\"\n", 9, "outside 0 to 1"},
        {"two actions in one entry", VESSEL + "[[at]]\nt = 0\nkey = \"S\"\ntype = \"5\"\n", 9, "one action per [[at]]"},
        {"an entry without an action", VESSEL + "[[at]]\nt = 0\n", 6, "needs an action"},
        {"an unknown key name", VESSEL + "[[at]]\nt = 0\nkey = \"Q\"\n", 8, "unknown key 'Q'"},
        {"a button beyond 5", VESSEL + "[[at]]\nt = 0\nbutton = 6\n", 8, "outside 0 to 5"},
        {"an unknown vessel", VESSEL + "[[at]]\nt = 0\nfocus = \"B\"\n", 6, "no vessel named 'B'"},
        {"move without to", VESSEL + "[[at]]\nt = 0\nmove = { vessel = \"A\" }\n", 8, "move needs vessel and to"},
        {"throttle above 1", VESSEL + "[[at]]\nt = 0\nthrottle = { vessel = \"A\", level = 2 }\n", 8, "outside 0 to 1"},
        {"a lamp without lit", VESSEL + "[[expect]]\nt = 0\nlamp = \"RUN\"\n", 8, "needs lit"},
        {"lit without a lamp", VESSEL + "[[expect]]\nt = 0\nlit = true\n", 8, "lit goes with lamp"},
        {"an unknown lamp", VESSEL + "[[expect]]\nt = 0\nlamp = \"FIRE\"\nlit = true\n", 8, "lamp must be"},
        {"an unknown state", VESSEL + "[[expect]]\nt = 0\nstate = \"coast\"\n", 8, "state must be"},
        {"an expectation that checks nothing", VESSEL + "[[expect]]\nt = 0\n", 6, "checks nothing"},
        {"[at] written as a single table", VESSEL + "[at]\nt = 0\n", 6, "write [[at]]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario scenario;
        scenario.duration = -42.0;   // a refusal leaves the caller's scenario alone
        std::string error;
        EXPECT_FALSE(ReadScenarioText(c.text, "bad.toml", "/tmp", &scenario, &error));
        EXPECT_EQ(error.rfind("bad.toml:" + std::to_string(c.line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Some cases give a valid duration of 1 before the fault, so a value stored too early
        // would show here.
        EXPECT_EQ(scenario.duration, -42.0);
    }
}

}  // namespace
