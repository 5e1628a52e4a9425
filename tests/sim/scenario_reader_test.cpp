#include "scenario_reader.h"

#include <gtest/gtest.h>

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
    EXPECT_DOUBLE_EQ(s.step, 0.0625);
    EXPECT_EQ(s.width, 300);
    EXPECT_EQ(s.height, 280);
    EXPECT_EQ(s.events, "/scenarios/cues/events.txt");
    EXPECT_FALSE(s.sound);
    EXPECT_FALSE(s.observeEveryStep);
    ASSERT_EQ(s.vessels.size(), 2u);
    EXPECT_EQ(s.vessels[0].desc.groups.size(), 2u);
    EXPECT_EQ(s.vessels[0].desc.groups[1].group, 64);
    EXPECT_DOUBLE_EQ(s.vessels[0].desc.efficiency, 0.9);
    EXPECT_TRUE(s.vessels[1].focus);
}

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

TEST(ScenarioReader, EventsNoneAndAbsolutePathsStayAsWritten) {
    const char* text = "[run]\nevents = \"none\"\nmodule = \"/opt/m.so\"\n[[vessel]]\nname = \"A\"\ndry_mass = 1.0\n";
    Scenario s;
    std::string error;
    ASSERT_TRUE(ReadScenarioText(text, "s.toml", "/x", &s, &error)) << error;
    EXPECT_EQ(s.events, "none");
    EXPECT_EQ(s.module, "/opt/m.so");
}

TEST(ScenarioReader, TimesOnTheRunsBoundsAreAccepted) {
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
