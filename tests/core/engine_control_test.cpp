/*
 * Checks how the settings in the slot tables become thruster levels on a vessel, and how those
 * levels decide whether the engines count as burning. The tests write the enable flags in
 * panelSlots and the thrust percentages in sequenceSlots, call the engine functions with a slot
 * number, and compare the levels the host then reports. The tables hold percentages and the host
 * holds fractions, so 80.0 in a slot is expected as level 0.8.
 */
#include "core/engine_control.h"

#include "core/slot_tables.h"
#include "module_fixture.h"
#include "module_probes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Levels = std::vector<double>;

// One vessel with 2 main and 4 hover thrusters in slot 0; the pilot has set every hover thruster to
// 0.3 and every main thruster to 0.6 beforehand, so that what ignition leaves alone shows.
class EngineControlTest : public rider_test::ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        vessel = AddVessel("Rider", 2, 4);
        InitialiseTables();
        for (int k = 0; k < 2; ++k) host::SetThrusterLevelAsPilot(vessel, THGROUP_MAIN, k, 0.6);
        for (int k = 0; k < 4; ++k) host::SetThrusterLevelAsPilot(vessel, THGROUP_HOVER, k, 0.3);
    }

    // Writes the tables only; no thruster moves until IgniteEngines(0) reads these values.
    void Configure(bool mainEnabled, double mainThrust, bool hoverEnabled, double hoverThrust)
    {
        panelSlots[0].mainEnabled = mainEnabled;
        panelSlots[0].hoverEnabled = hoverEnabled;
        sequenceSlots[0].mainThrust = mainThrust;
        sequenceSlots[0].hoverThrust = hoverThrust;
    }

    // The result has one entry per thruster, so comparing it with a Levels list checks the size of
    // the group as well as its levels, exactly and without tolerance.
    std::vector<double> LevelsOf(int group) const
    {
        std::vector<double> levels;
        for (int k = 0; k < host::ThrusterCount(vessel, group); ++k) levels.push_back(host::ThrusterLevel(vessel, group, k));
        return levels;
    }

    host::Vessel* vessel = nullptr;
};



TEST_F(EngineControlTest, IgnitionSetsEnabledGroupsOnly)
{
    struct Case {
        const char* what;
        bool mainEnabled;
        double mainThrust;
        bool hoverEnabled;
        double hoverThrust;
        Levels main;
        Levels hover;
    };
    const Case cases[] = {
        {"main 80 %, hover disabled at 50 %", true, 80.0, false, 50.0, {0.8, 0.8}, {0.3, 0.3, 0.3, 0.3}},
        {"main 100 %", true, 100.0, false, 50.0, {1.0, 1.0}, {0.3, 0.3, 0.3, 0.3}},
        {"main 0 %", true, 0.0, false, 50.0, {0.0, 0.0}, {0.3, 0.3, 0.3, 0.3}},
        {"hover only, 50 %", false, 80.0, true, 50.0, {0.6, 0.6}, {0.5, 0.5, 0.5, 0.5}},
        {"both", true, 25.0, true, 75.0, {0.25, 0.25}, {0.75, 0.75, 0.75, 0.75}},
        {"neither", false, 80.0, false, 50.0, {0.6, 0.6}, {0.3, 0.3, 0.3, 0.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cut-off at the end of the row before left all six thrusters at 0, so the pilot's
        // levels are set again; otherwise a disabled group would show 0 instead of 0.6 or 0.3.
        for (int k = 0; k < 2; ++k) host::SetThrusterLevelAsPilot(vessel, THGROUP_MAIN, k, 0.6);
        for (int k = 0; k < 4; ++k) host::SetThrusterLevelAsPilot(vessel, THGROUP_HOVER, k, 0.3);
        panelSlots[0].showCoast = 1;
        panelSlots[0].showBurn = 0;
        Configure(c.mainEnabled, c.mainThrust, c.hoverEnabled, c.hoverThrust);
        IgniteEngines(0);
        EXPECT_EQ(LevelsOf(THGROUP_MAIN), c.main);
        EXPECT_EQ(LevelsOf(THGROUP_HOVER), c.hover);
        // The engines only: the clock's switch to the burn time is the sequencer's (EnterBurn).
        EXPECT_EQ(panelSlots[0].showCoast, 1);
        EXPECT_EQ(panelSlots[0].showBurn, 0);
        CutOffEngines(0);
        // Cut-off ignores the enable flags: in the row "neither", ignition leaves 0.6 and 0.3
        // standing, and both groups must still drop to 0.
        EXPECT_EQ(LevelsOf(THGROUP_MAIN), Levels({0.0, 0.0}));
        EXPECT_EQ(LevelsOf(THGROUP_HOVER), Levels({0.0, 0.0, 0.0, 0.0}));
    }
}

// Levels the pilot leaves after ignition, and whether the engines count as burning.
TEST_F(EngineControlTest, BurningReadsTheFirstThrusterOfEachEnabledGroup)
{
    struct Case {
        const char* what;
        bool mainEnabled;
        bool hoverEnabled;
        Levels main;
        Levels hover;
        bool burning;
    };
    // Only thruster 0 of an enabled group counts: main {0.0, 0.8} is not burning, {0.8, 0.0} is.
    // With both groups enabled, both must fire. With neither enabled nothing can have stopped, so
    // the answer is true even at level 0.
    const Case cases[] = {
        {"main firing", true, false, {0.8, 0.8}, {0.0, 0.0, 0.0, 0.0}, true},
        {"main throttled to 30 %", true, false, {0.3, 0.3}, {0.0, 0.0, 0.0, 0.0}, true},
        {"a level just above 0 fires", true, false, {1e-300, 0.8}, {0.0, 0.0, 0.0, 0.0}, true},
        {"first main at 0, second firing", true, false, {0.0, 0.8}, {0.5, 0.5, 0.5, 0.5}, false},
        {"second main at 0, first firing", true, false, {0.8, 0.0}, {0.0, 0.0, 0.0, 0.0}, true},
        {"both enabled, hover cut", true, true, {0.8, 0.8}, {0.0, 0.5, 0.5, 0.5}, false},
        {"both enabled, main cut", true, true, {0.0, 0.8}, {0.5, 0.5, 0.5, 0.5}, false},
        {"both enabled, both firing", true, true, {0.8, 0.8}, {0.5, 0.0, 0.0, 0.0}, true},
        {"neither enabled, all at 0", false, false, {0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}, true},
        {"hover only, main at 0", false, true, {0.0, 0.0}, {0.5, 0.5, 0.5, 0.5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The thrust settings stay at 80 and 50 in all rows while the levels vary, so the answer
        // has to come from the levels and not from the settings.
        Configure(c.mainEnabled, 80.0, c.hoverEnabled, 50.0);
        for (int k = 0; k < 2; ++k) host::SetThrusterLevelAsPilot(vessel, THGROUP_MAIN, k, c.main[k]);
        for (int k = 0; k < 4; ++k) host::SetThrusterLevelAsPilot(vessel, THGROUP_HOVER, k, c.hover[k]);
        EXPECT_EQ(EnginesBurning(0), c.burning);
        // Asking changes nothing.
        EXPECT_EQ(LevelsOf(THGROUP_MAIN), c.main);
    }
}

TEST_F(EngineControlTest, GroupWithoutThrusters)
{
    host::Vessel* bare = AddVessel("Bare", 0, 0);
    ASSERT_EQ(host::IndexOf(bare), 1);
    panelSlots[1].mainEnabled = 1;
    panelSlots[1].hoverEnabled = 0;
    IgniteEngines(1);
    // An enabled group without thrusters has no first thruster to fire and counts as stopped, even
    // straight after ignition. With both groups disabled the answer turns true, and enabling the
    // empty hover group makes it false again.
    EXPECT_FALSE(EnginesBurning(1));
    CutOffEngines(1);
    panelSlots[1].mainEnabled = 0;
    EXPECT_TRUE(EnginesBurning(1));
    panelSlots[1].hoverEnabled = 1;
    EXPECT_FALSE(EnginesBurning(1));
    // The other vessel is not touched through slot 1.
    EXPECT_EQ(LevelsOf(THGROUP_MAIN), Levels({0.6, 0.6}));
}

TEST_F(EngineControlTest, SlotsOutsideTheTablesDoNothing)
{
    // Valid slots run from 0 to MAX_VESSELS - 1, so MAX_VESSELS is the first one past the end.
    // Such a slot is not burning, unlike a valid slot with neither group enabled, which is.
    for (int slot : {-1, MAX_VESSELS, MAX_VESSELS + 5}) {
        SCOPED_TRACE(slot);
        IgniteEngines(slot);
        CutOffEngines(slot);
        EXPECT_FALSE(EnginesBurning(slot));
    }
    EXPECT_EQ(LevelsOf(THGROUP_MAIN), Levels({0.6, 0.6}));
}

}  // namespace
