// VESSEL as the module uses it: groups, thrusters, levels, propellant, and what is reported.
#include "host_fixture.h"

#include <cmath>
#include <limits>

namespace {

using VesselInterfaceTest = HostTest;

// Descriptions of one group are appended in the order they come: the two 100 N mains take indices
// 0 and 1, and the later 7 N description follows at index 2. Indices from the count upwards give
// null.
TEST_F(VesselInterfaceTest, GroupsAndThrustersAsDescribed) {
    host::VesselDesc s = Desc("A");
    s.groups = {{THGROUP_MAIN, 2, 100.0, 3000.0}, {THGROUP_HOVER, 3, 50.0, 2500.0}, {THGROUP_MAIN, 1, 7.0, 900.0}};
    s.efficiency = 0.8;
    VESSEL* v = host::InterfaceOf(host::AddVessel(s));
    EXPECT_EQ(v->GetGroupThrusterCount(THGROUP_MAIN), 3u);   // both main descriptions in one group
    EXPECT_EQ(v->GetGroupThrusterCount(THGROUP_HOVER), 3u);
    EXPECT_EQ(v->GetGroupThrusterCount(THGROUP_RETRO), 0u);
    EXPECT_EQ(v->GetGroupThruster(THGROUP_RETRO, 0), nullptr);
    EXPECT_EQ(v->GetGroupThruster(THGROUP_MAIN, 3), nullptr);
    // The largest DWORD is -1 when read as signed, so a bounds check on a signed value would let
    // it pass.
    EXPECT_EQ(v->GetGroupThruster(THGROUP_MAIN, 0xFFFFFFFFu), nullptr);
    THRUSTER_HANDLE last = v->GetGroupThruster(THGROUP_MAIN, 2);
    EXPECT_EQ(v->GetThrusterMax(last), 7.0);
    EXPECT_EQ(v->GetThrusterIsp(last), 900.0);
    EXPECT_EQ(v->GetThrusterMax(v->GetGroupThruster(THGROUP_HOVER, 1)), 50.0);
    PROPELLANT_HANDLE ph = oapiGetPropellantHandle(oapiGetVesselByIndex(0), 0);
    ASSERT_NE(ph, nullptr);
    EXPECT_EQ(v->GetPropellantEfficiency(ph), 0.8);
    EXPECT_EQ(oapiGetPropellantHandle(oapiGetVesselByIndex(0), 1), nullptr);   // one resource only
}

// Stored levels are clamped, and NaN becomes 0. Plain comparisons against 0 and 1 are both false
// for NaN, so a clamp built only on them would keep it.
TEST_F(VesselInterfaceTest, LevelsReadBackAsSetWithinZeroToOne) {
    struct Case {
        double set;
        double read;
    } cases[] = {
        {0.8, 0.8}, {0.0, 0.0}, {1.0, 1.0}, {1e-9, 1e-9},
        {1.5, 1.0}, {-0.1, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0},
        {std::numeric_limits<double>::infinity(), 1.0},
    };
    VESSEL* v = host::InterfaceOf(host::AddVessel(Desc("A")));
    THRUSTER_HANDLE th = v->GetGroupThruster(THGROUP_MAIN, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        v->SetThrusterLevel(th, c.set);
        EXPECT_EQ(v->GetThrusterLevel(th), c.read);
        // The same level is read a second way, through the host's driver, so both views must come
        // from one stored value.
        EXPECT_EQ(host::ThrusterLevel(host::FromInterface(v), THGROUP_MAIN, 0), c.read);
    }
}

// A handle of another vessel (or none) is not followed: the call does nothing, reads give 0.
TEST_F(VesselInterfaceTest, HandlesOfOtherVesselsAreIgnored) {
    VESSEL* a = host::InterfaceOf(host::AddVessel(Desc("A")));
    VESSEL* b = host::InterfaceOf(host::AddVessel(Desc("B")));
    THRUSTER_HANDLE ofB = b->GetGroupThruster(THGROUP_MAIN, 0);
    a->SetThrusterLevel(ofB, 1.0);
    a->SetThrusterLevel(nullptr, 1.0);
    // Read through B itself, which would show 1.0 if A had followed the foreign handle.
    EXPECT_EQ(b->GetThrusterLevel(ofB), 0.0);
    EXPECT_EQ(a->GetThrusterMax(ofB), 0.0);
    EXPECT_EQ(a->GetThrusterIsp(nullptr), 0.0);
    // Index 1 is B: the handle is a valid one, only not A's.
    EXPECT_EQ(a->GetPropellantEfficiency(oapiGetPropellantHandle(oapiGetVesselByIndex(1), 0)), 0.0);
}

TEST_F(VesselInterfaceTest, OnlyTheModulesSettingsAreReported) {
    host::Vessel* vessel = host::AddVessel(Desc("A"));
    VESSEL* v = host::InterfaceOf(vessel);
    host::SetSimTime(12.5);
    // Recording starts after the setup, so the single event expected below can only come from the
    // two level changes.
    Record();
    v->SetThrusterLevel(v->GetGroupThruster(THGROUP_HOVER, 0), 0.25);
    // Stored like the module's setting, but it adds no event: the count stays at 1.
    host::SetThrusterLevelAsPilot(vessel, THGROUP_MAIN, 0, 0.5);
    ASSERT_EQ(events.size(), 1u);
    const host::HostEvent& e = events[0];
    EXPECT_EQ(e.kind, host::HostEvent::ThrusterSetByModule);
    EXPECT_EQ(e.vessel, vessel);
    EXPECT_EQ(e.group, THGROUP_HOVER);
    EXPECT_EQ(e.index, 0);
    EXPECT_EQ(e.level, 0.25);
    EXPECT_EQ(e.time, 12.5);
    EXPECT_EQ(v->GetThrusterLevel(v->GetGroupThruster(THGROUP_MAIN, 0)), 0.5);   // the pilot's level holds
}

TEST_F(VesselInterfaceTest, AnEmptiedHookStopsReporting) {
    VESSEL* v = host::InterfaceOf(host::AddVessel(Desc("A")));
    Record();
    // Replaces the hook while recording is on; the level change after it must leave the list
    // empty.
    host::SetEventHook(nullptr);
    v->SetThrusterLevel(v->GetGroupThruster(THGROUP_MAIN, 0), 1.0);
    EXPECT_TRUE(events.empty());
}

}  // namespace
