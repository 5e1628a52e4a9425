// What a step does to the vessels: propellant flow, a tank running dry, delta-v and impulse.
#include "host_fixture.h"

#include <cmath>

namespace {

class PhysicsTest : public HostTest {
protected:
    // One main thruster: 1000 N at isp 1000 m/s and efficiency 1 uses 1 kg/s at full level.
    host::Vessel* Rocket(double propellant, double efficiency = 1.0, double dry = 100.0) {
        return host::AddVessel(rider_test::VesselDescOf("R", {1, 1000.0, 1000.0}, propellant, dry, efficiency));
    }
};

TEST_F(PhysicsTest, FlowIsThrustTimesLevelOverIspTimesEfficiency) {
    struct Case {
        double level, efficiency;
        double used;   // kg in 2 s
    } cases[] = {{1.0, 1.0, 2.0}, {0.5, 1.0, 1.0}, {1.0, 0.5, 4.0}, {0.0, 1.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " efficiency " << c.efficiency);
        host::Reset();
        host::Vessel* r = Rocket(100.0, c.efficiency);
        host::SetThrusterLevelAsPilot(r, THGROUP_MAIN, 0, c.level);
        host::Step(1.0);
        host::Step(1.0);
        EXPECT_NEAR(host::PropellantMass(r), 100.0 - c.used, 1e-12);
        EXPECT_NEAR(host::ThrustImpulse(r), 2000.0 * c.level, 1e-9);
        EXPECT_EQ(host::SimTime(), 2.0);
    }
}

// The tank holds 2.5 s of full thrust: steps of 1 s use 1, 1, 0.5 and then nothing; the last step's
// thrust lasts only as long as the propellant did.
TEST_F(PhysicsTest, TheLastPropellantGivesAPartialStepThenNoThrust) {
    host::Vessel* r = Rocket(2.5);
    host::SetThrusterLevelAsPilot(r, THGROUP_MAIN, 0, 1.0);
    const double left[] = {1.5, 0.5, 0.0, 0.0};
    const double impulse[] = {1000.0, 2000.0, 2500.0, 2500.0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        host::Step(1.0);
        EXPECT_NEAR(host::PropellantMass(r), left[i], 1e-12);
        EXPECT_NEAR(host::ThrustImpulse(r), impulse[i], 1e-9);
    }
    EXPECT_EQ(host::PropellantMass(r), 0.0);   // exactly dry, never below
    EXPECT_EQ(host::ThrusterLevel(r, THGROUP_MAIN, 0), 1.0);   // the level stays as set
    EXPECT_EQ(host::TotalMass(r), 100.0);
}

TEST_F(PhysicsTest, AStepThatUsesExactlyWhatIsLeftEmptiesTheTank) {
    host::Vessel* r = Rocket(1.0);
    host::SetThrusterLevelAsPilot(r, THGROUP_MAIN, 0, 1.0);
    host::Step(1.0);
    EXPECT_EQ(host::PropellantMass(r), 0.0);
    EXPECT_NEAR(host::ThrustImpulse(r), 1000.0, 1e-9);
}

TEST_F(PhysicsTest, DeltaVFollowsTheRocketEquation) {
    host::Vessel* r = Rocket(100.0, 1.0, 100.0);
    host::SetThrusterLevelAsPilot(r, THGROUP_MAIN, 0, 1.0);
    for (int i = 0; i < 60; ++i) host::Step(1.0);   // 60 kg of 100 used
    const double expected = 1000.0 * std::log(200.0 / 140.0);
    EXPECT_NEAR(host::DeltaV(r), expected, expected * 1e-4);
}

// An exhaust velocity of zero would need unlimited propellant: such a thruster delivers nothing.
TEST_F(PhysicsTest, NoExhaustVelocityNoThrust) {
    host::Vessel* r = Rocket(100.0, 0.0);
    host::SetThrusterLevelAsPilot(r, THGROUP_MAIN, 0, 1.0);
    host::Step(1.0);
    EXPECT_EQ(host::PropellantMass(r), 100.0);
    EXPECT_EQ(host::ThrustImpulse(r), 0.0);
    EXPECT_EQ(host::DeltaV(r), 0.0);
}

// The flow follows every change of a level between steps, by the pilot or by a module, back to a level
// an earlier step already burnt at; each store of a level is counted, also of the level it had.
TEST_F(PhysicsTest, TheFlowFollowsEveryLevelChangeBetweenSteps) {
    host::Vessel* r = host::AddVessel(Desc("R", 1000.0, 1000.0));   // main 10000 N / 3000 m/s, hover 5000 N / 2000 m/s
    VESSEL* v = host::InterfaceOf(r);
    THRUSTER_HANDLE hover = v->GetGroupThruster(THGROUP_HOVER, 0);
    struct Case {
        const char* what;
        double main, hover;   // levels before the step, main's by the pilot, hover's by a module; < 0: left
        double used;          // kg in the step of 1 s
    } cases[] = {
        {"main at full", 1.0, -1, 10000.0 / 3000.0},
        {"main at half", 0.5, -1, 5000.0 / 3000.0},
        {"hover added by a module", -1, 1.0, 5000.0 / 3000.0 + 5000.0 / 2000.0},
        {"main cut", 0.0, -1, 5000.0 / 2000.0},
        {"hover cut by a module", -1, 0.0, 0.0},
        {"main at full again", 1.0, -1, 10000.0 / 3000.0},
        {"main at full stored again", 1.0, -1, 10000.0 / 3000.0},
    };
    uint64_t stores = host::LevelStores(r);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.main >= 0) host::SetThrusterLevelAsPilot(r, THGROUP_MAIN, 0, c.main);
        if (c.hover >= 0) v->SetThrusterLevel(hover, c.hover);
        EXPECT_EQ(host::LevelStores(r), stores + 1);
        stores = host::LevelStores(r);
        const double before = host::PropellantMass(r);
        host::Step(1.0);
        EXPECT_NEAR(before - host::PropellantMass(r), c.used, 1e-9);
    }
    EXPECT_EQ(host::LevelStores(nullptr), 0u);
}

TEST_F(PhysicsTest, TimeMovesOnlyForwardAndOnlyWhenStepped) {
    host::SetSimTime(10.0);
    host::Step(0.0);
    EXPECT_EQ(oapiGetSimTime(), 10.0);
    host::Step(-1.0);
    host::Step(std::nan(""));
    host::SetSimTime(std::nan(""));
    EXPECT_EQ(oapiGetSimTime(), 10.0);
    host::Step(0.25);
    EXPECT_EQ(oapiGetSimTime(), 10.25);
}

}  // namespace
