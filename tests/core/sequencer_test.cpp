#include "core/sequencer.h"

#include "core/slot_tables.h"
#include "module_fixture.h"
#include "slot_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Slot 0 is the focus vessel "Rider" with 2 main and 4 hover thrusters; the tables are initialised as
// by the first draw. Time moves only through StepAt.
class SequencerTest : public rider_test::ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        rider = AddVessel("Rider", 2, 4);
        InitialiseTables();
    }

    static void StepAt(double t)
    {
        host::SetSimTime(t);
        StepSequences();
    }

    // The settings of a slot in setup, and the start of its run with a coast time (the R/S transition).
    static void StartCountdown(int slot, double now, double coast, double burn, double mainThrust = 80.0)
    {
        sequenceSlots[slot].coastTime = coast;
        sequenceSlots[slot].burnTime = burn;
        sequenceSlots[slot].mainThrust = mainThrust;
        StartRun(slot, now);
    }

    double Level(host::Vessel* vessel, int group, int k = 0) const { return host::ThrusterLevel(vessel, group, k); }

    // Two events in table order: A holds remaining 10 to 9, B holds 9 to 8.
    static void LoadEventsAB()
    {
        soundEventTable.events[0] = SoundEvent{10.0, 9.0, 0, "A.wav"};
        soundEventTable.events[1] = SoundEvent{9.0, 8.0, 1, "B.wav"};
        soundEventTable.count = 2;
    }

    host::Vessel* rider = nullptr;
};

TEST_F(SequencerTest, NothingHappensBeforeTheFirstDraw)
{
    notYetDrawn = 1;
    StartCountdown(0, 0.0, 1.0, 1.0);
    const rider_test::SlotRecords before = rider_test::RecordsOf(0);
    StepAt(5.0);
    EXPECT_EQ(rider_test::RecordsOf(0), before);
    EXPECT_EQ(blink, 0);
    EXPECT_EQ(lastBlinkToggle, 0.0);
    EXPECT_EQ(simTime, 0.0);
    EXPECT_EQ(Level(rider, THGROUP_MAIN), 0.0);
}

TEST_F(SequencerTest, BlinkWithStepsOfFourTenths)
{
    std::vector<double> toggles;
    double t = 0.0;
    for (int k = 0; k < 10; ++k) {
        t += 0.4;
        const uint8_t before = blink;
        StepAt(t);
        EXPECT_EQ(simTime, t);
        if (blink != before) toggles.push_back(t);
    }
    ASSERT_EQ(toggles.size(), 3u);
    EXPECT_NEAR(toggles[0], 1.2, 1e-9);
    EXPECT_NEAR(toggles[1], 2.4, 1e-9);
    EXPECT_NEAR(toggles[2], 3.6, 1e-9);
    EXPECT_EQ(lastBlinkToggle, toggles[2]);
}

TEST_F(SequencerTest, BlinkBoundary)
{
    struct Case {
        double now;
        bool toggles;
    };
    const Case cases[] = {{10.999999, false}, {11.0, true}, {11.000001, true}, {10.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        lastBlinkToggle = 10.0;
        blink = 1;
        StepAt(c.now);
        EXPECT_EQ(blink, c.toggles ? 0 : 1);
        EXPECT_EQ(lastBlinkToggle, c.toggles ? c.now : 10.0);
    }
}

// A 10 s countdown started at 100.0, main enabled at 80 %, 5 s burn; one step after another.
TEST_F(SequencerTest, CountdownLampAndIgnition)
{
    StartCountdown(0, 100.0, 10.0, 5.0);
    struct Case {
        double now;
        int32_t state;
        double coastTime;
        uint8_t ignitionLamp;
        double mainLevel;
    };
    const Case cases[] = {
        {100.5, STATE_COUNTDOWN, 9.5, 0, 0.0},
        {107.9, STATE_COUNTDOWN, 110.0 - 107.9, 0, 0.0},
        {108.0, STATE_COUNTDOWN, 2.0, 0, 0.0},   // remaining exactly 2.0: not yet
        {108.0000001, STATE_COUNTDOWN, 110.0 - 108.0000001, 1, 0.0},
        {109.999, STATE_COUNTDOWN, 110.0 - 109.999, 1, 0.0},
        {110.0, STATE_BURN, 0.0, 0, 0.8},        // exactly T-0 ignites
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        StepAt(c.now);
        EXPECT_EQ(sequenceSlots[0].state, c.state);
        EXPECT_EQ(sequenceSlots[0].coastTime, c.coastTime);
        EXPECT_EQ(annunciatorSlots[0].ignitionLamp, c.ignitionLamp);
        EXPECT_EQ(Level(rider, THGROUP_MAIN, 0), c.mainLevel);
        EXPECT_EQ(Level(rider, THGROUP_MAIN, 1), c.mainLevel);
    }
    EXPECT_EQ(sequenceSlots[0].ignitionTime, 110.0);
    EXPECT_EQ(sequenceSlots[0].burnEndTime, 115.0);
    EXPECT_EQ(sequenceSlots[0].burnTime, 5.0);
    // The start showed the coast time; the burn shows the burn time.
    EXPECT_EQ(panelSlots[0].showBurn, 1);
    EXPECT_EQ(panelSlots[0].showCoast, 0);
}

// A window from 4 s down to the warning time itself: a countdown that stays in one cue gap takes the
// short path, which must leave the lamp, the cue and T-0 as the full step does, on both sides of the
// warning time and on it. Each time is stepped twice: the second step answers from the kept gap.
TEST_F(SequencerTest, StepsInsideACueGapAroundTheWarningTime)
{
    soundEventTable.events[0] = SoundEvent{4.0, IGNITION_WARNING_TIME, 0, "A.wav"};
    soundEventTable.count = 1;
    StartCountdown(0, 100.0, 10.0, 5.0);
    struct Case {
        double remaining;
        int32_t cue;
        uint8_t ignitionLamp;
        int32_t state;
    };
    const Case cases[] = {
        {5.0, CUE_NONE, 0, STATE_COUNTDOWN},
        {4.0, 0, 0, STATE_COUNTDOWN},
        {3.0, 0, 0, STATE_COUNTDOWN},
        {2.0000001, 0, 0, STATE_COUNTDOWN},
        {2.0, 0, 0, STATE_COUNTDOWN},          // on the bound: not yet lit
        {1.9999999, CUE_NONE, 1, STATE_COUNTDOWN},
        {0.0, CUE_NONE, 0, STATE_BURN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        for (int repeat = 0; repeat < 2; ++repeat) {
            StepAt(110.0 - c.remaining);
            EXPECT_EQ(annunciatorSlots[0].cue, c.cue);
            EXPECT_EQ(annunciatorSlots[0].ignitionLamp, c.ignitionLamp);
            EXPECT_EQ(sequenceSlots[0].state, c.state);
            if (c.state == STATE_COUNTDOWN) {
                EXPECT_EQ(sequenceSlots[0].coastTime, 110.0 - (110.0 - c.remaining));
            }
        }
    }
}

// A group enabled during the warning time lights IGNITION at the next step, though the time stays in
// the gap the step before found.
TEST_F(SequencerTest, GroupEnabledInsideTheWarningTime)
{
    soundEventTable.events[0] = SoundEvent{4.0, 3.0, 0, "A.wav"};
    soundEventTable.events[1] = SoundEvent{1.0, 0.5, 1, "B.wav"};   // the gap 1 to 3 holds 1.5 and 1.4
    soundEventTable.count = 2;
    panelSlots[0].mainEnabled = 0;
    panelSlots[0].hoverEnabled = 0;
    StartCountdown(0, 100.0, 10.0, 5.0);
    StepAt(108.5);
    EXPECT_EQ(annunciatorSlots[0].ignitionLamp, 0);
    panelSlots[0].mainEnabled = 1;
    StepAt(108.6);
    EXPECT_EQ(annunciatorSlots[0].ignitionLamp, 1);
}

// In a gap without a cue the step clears cuePlaying; in a cue's gap it keeps it.
TEST_F(SequencerTest, CuePlayingInsideACueGap)
{
    soundEventTable.events[0] = SoundEvent{6.0, 4.0, 0, "A.wav"};
    soundEventTable.count = 1;
    StartCountdown(0, 100.0, 10.0, 5.0);
    struct Case {
        double remaining;
        uint8_t cuePlaying;
    };
    const Case cases[] = {{8.0, 0}, {7.0, 0}, {5.0, 1}, {4.5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        StepAt(110.0 - c.remaining);
        annunciatorSlots[0].cuePlaying = 1;
        StepAt(110.0 - c.remaining + 0.001);
        EXPECT_EQ(annunciatorSlots[0].cuePlaying, c.cuePlaying);
    }
}

TEST_F(SequencerTest, NeitherGroupEnabled)
{
    panelSlots[0].mainEnabled = 0;
    panelSlots[0].hoverEnabled = 0;
    for (int k = 0; k < 4; ++k) host::SetThrusterLevelAsPilot(rider, THGROUP_HOVER, k, 0.3);
    StartCountdown(0, 100.0, 3.0, 1.0);
    for (double t = 100.25; t < 105.0; t += 0.25) {
        StepAt(t);
        EXPECT_EQ(annunciatorSlots[0].ignitionLamp, 0) << t;
        EXPECT_EQ(annunciatorSlots[0].abortLamp, 0) << t;
        if (sequenceSlots[0].state == STATE_BURN) {
            EXPECT_EQ(Level(rider, THGROUP_HOVER, 3), 0.3) << t;
        }
    }
    EXPECT_EQ(sequenceSlots[0].state, STATE_SETUP);
    EXPECT_EQ(sequenceSlots[0].burnTime, 0.0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Level(rider, THGROUP_HOVER, k), 0.0);
}

// Ignition at a step at 110.25 with a 5 s burn: the burn is timed from that step.
TEST_F(SequencerTest, BurnEndsExactlyAtBurnEndTime)
{
    StartCountdown(0, 100.0, 10.0, 5.0);
    StepAt(110.25);
    ASSERT_EQ(sequenceSlots[0].state, STATE_BURN);
    EXPECT_EQ(sequenceSlots[0].ignitionTime, 110.25);
    EXPECT_EQ(sequenceSlots[0].burnEndTime, 115.25);
    StepAt(115.2499);
    EXPECT_EQ(sequenceSlots[0].state, STATE_BURN);
    EXPECT_NEAR(sequenceSlots[0].burnTime, 0.0001, 1e-9);
    EXPECT_EQ(Level(rider, THGROUP_MAIN), 0.8);
    StepAt(115.25);
    EXPECT_EQ(sequenceSlots[0].state, STATE_SETUP);
    EXPECT_EQ(sequenceSlots[0].burnTime, 0.0);
    EXPECT_EQ(annunciatorSlots[0].abortLamp, 0);
    EXPECT_EQ(Level(rider, THGROUP_MAIN, 0), 0.0);
    EXPECT_EQ(Level(rider, THGROUP_MAIN, 1), 0.0);
    EXPECT_EQ(Level(rider, THGROUP_HOVER, 3), 0.0);
}

// The slot that ignites in a step gets the burn branch only in the next one.
TEST_F(SequencerTest, BurnOfZeroSecondsFiresForOneStep)
{
    StartCountdown(0, 100.0, 1.0, 0.0);
    StepAt(101.0);
    EXPECT_EQ(sequenceSlots[0].state, STATE_BURN);
    EXPECT_EQ(Level(rider, THGROUP_MAIN), 0.8);
    StepAt(101.1);
    EXPECT_EQ(sequenceSlots[0].state, STATE_SETUP);
    EXPECT_EQ(annunciatorSlots[0].abortLamp, 0);
    EXPECT_EQ(Level(rider, THGROUP_MAIN), 0.0);
}

// A burn from 110.0 to 115.0; the pilot changes a level just before the step at `now`.
TEST_F(SequencerTest, AbortWhenAnEnabledGroupStops)
{
    struct Case {
        const char* what;
        bool hoverEnabled;
        double mainThrust;
        int group;      // the group the pilot touches
        double level;   // what the pilot sets its first thruster to
        double now;
        bool aborts;
        double burnTime;
    };
    const Case cases[] = {
        {"main cut mid-burn", false, 80.0, THGROUP_MAIN, 0.0, 112.0, true, 3.0},
        {"main cut at the step the burn time runs out", false, 80.0, THGROUP_MAIN, 0.0, 115.0, true, 0.0},
        {"main throttled to 30 % at the end", false, 80.0, THGROUP_MAIN, 0.3, 115.0, false, 0.0},
        {"main throttled to 30 % mid-burn", false, 80.0, THGROUP_MAIN, 0.3, 112.0, false, 3.0},
        {"main set to 0 %", false, 0.0, THGROUP_MAIN, 0.0, 110.5, true, 4.5},
        {"both enabled, hover cut", true, 80.0, THGROUP_HOVER, 0.0, 112.0, true, 3.0},
        {"both enabled, main cut", true, 80.0, THGROUP_MAIN, 0.0, 112.0, true, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Reset();
        ResetModuleState();
        rider = AddVessel("Rider", 2, 4);
        InitialiseTables();
        panelSlots[0].hoverEnabled = c.hoverEnabled;
        StartCountdown(0, 100.0, 10.0, 5.0, c.mainThrust);
        StepAt(110.0);
        ASSERT_EQ(sequenceSlots[0].state, STATE_BURN);
        host::SetThrusterLevelAsPilot(rider, c.group, 0, c.level);
        StepAt(c.now);
        const bool ended = c.now >= 115.0;
        EXPECT_EQ(sequenceSlots[0].state, c.aborts || ended ? STATE_SETUP : STATE_BURN);
        EXPECT_EQ(sequenceSlots[0].burnTime, c.burnTime);
        EXPECT_EQ(annunciatorSlots[0].abortLamp, c.aborts ? 1 : 0);
        EXPECT_EQ(annunciatorSlots[0].cue, c.aborts ? CUE_ABORT : CUE_NONE);
        EXPECT_EQ(annunciatorSlots[0].abortStamp, c.aborts ? c.now : 0.0);
        if (c.aborts || ended) {
            for (int k = 0; k < 2; ++k) EXPECT_EQ(Level(rider, THGROUP_MAIN, k), 0.0);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(Level(rider, THGROUP_HOVER, k), 0.0);
        }
    }
}

TEST_F(SequencerTest, AbortLampGoesOutMoreThanSixSecondsLater)
{
    struct Case {
        double now;
        bool lit;
    };
    const Case cases[] = {{205.9, true}, {206.0, true}, {206.0000001, false}, {300.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        annunciatorSlots[0] = AnnunciatorSlot{0, 1, CUE_ABORT, 1, 200.0};
        StepAt(c.now);
        EXPECT_EQ(annunciatorSlots[0].abortLamp, c.lit ? 1 : 0);
        EXPECT_EQ(annunciatorSlots[0].cue, c.lit ? CUE_ABORT : CUE_NONE);
        EXPECT_EQ(annunciatorSlots[0].cuePlaying, c.lit ? 1 : 0);
    }
}

// A countdown started within the six seconds keeps the lamp until its ignition.
TEST_F(SequencerTest, AbortLampStaysLitThroughACountdown)
{
    annunciatorSlots[0] = AnnunciatorSlot{0, 1, CUE_ABORT, 1, 200.0};
    StartCountdown(0, 201.0, 10.0, 1.0);
    StepAt(210.0);
    EXPECT_EQ(annunciatorSlots[0].abortLamp, 1);
    StepAt(211.0);
    EXPECT_EQ(sequenceSlots[0].state, STATE_BURN);
    EXPECT_EQ(annunciatorSlots[0].abortLamp, 0);
}

TEST_F(SequencerTest, CueScanTakesTheFirstWindowHoldingTheRemainingTime)
{
    LoadEventsAB();
    struct Case {
        double remaining;
        int32_t cue;
    };
    const Case cases[] = {
        {10.5, CUE_NONE}, {10.0, 0}, {9.5, 0}, {9.0, 0}, {8.5, 1}, {8.0, 1}, {7.999, CUE_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        annunciatorSlots[0].cue = 77;
        StartCountdown(0, 1000.0 - c.remaining, c.remaining, 1.0);
        StepAt(1000.0 - c.remaining);
        EXPECT_EQ(annunciatorSlots[0].cue, c.cue);
    }
    soundEventTable.count = 0;
    StartCountdown(0, 990.0, 10.0, 1.0);
    StepAt(990.0);
    EXPECT_EQ(annunciatorSlots[0].cue, CUE_NONE);
}

// From A's window straight into B's: the focus vessel's B is not handed over.
TEST_F(SequencerTest, WindowsWithoutAGapPlayOnlyTheFirst)
{
    LoadEventsAB();
    StartCountdown(0, 100.0, 11.0, 1.0);
    struct Case {
        double now;
        int32_t cue;
        uint8_t cuePlaying;
    };
    const Case cases[] = {{100.5, CUE_NONE, 0}, {101.5, 0, 1}, {102.5, 1, 1}, {103.5, CUE_NONE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        StepAt(c.now);
        EXPECT_EQ(annunciatorSlots[0].cue, c.cue);
        EXPECT_EQ(annunciatorSlots[0].cuePlaying, c.cuePlaying);
    }
}

TEST_F(SequencerTest, TwoVesselsCountDownWhileOnlyOneHasTheFocus)
{
    host::Vessel* other = AddVessel("Other", 1, 0);
    ASSERT_EQ(ReconcileVesselSlots(), 2);
    LoadEventsAB();
    StartCountdown(0, 100.0, 10.0, 5.0);
    StartCountdown(1, 100.0, 12.0, 5.0, 50.0);
    StepAt(100.5);   // the focus vessel in A's window
    EXPECT_EQ(annunciatorSlots[0].cue, 0);
    EXPECT_EQ(annunciatorSlots[0].cuePlaying, 1);
    EXPECT_EQ(annunciatorSlots[1].cue, CUE_NONE);
    StepAt(102.5);   // the other one in A's window
    EXPECT_EQ(annunciatorSlots[0].cue, CUE_NONE);
    EXPECT_EQ(annunciatorSlots[1].cue, 0);
    EXPECT_EQ(annunciatorSlots[1].cuePlaying, 0);   // chosen, not played: no focus
    StepAt(110.0);
    EXPECT_EQ(sequenceSlots[0].state, STATE_BURN);
    EXPECT_EQ(sequenceSlots[1].state, STATE_COUNTDOWN);
    StepAt(112.0);
    EXPECT_EQ(sequenceSlots[1].state, STATE_BURN);
    EXPECT_EQ(Level(rider, THGROUP_MAIN), 0.8);
    EXPECT_EQ(Level(other, THGROUP_MAIN), 0.5);
}

// A vessel ahead of a counting vessel leaves: the run goes on in its new slot, on time.
TEST_F(SequencerTest, DeletionAheadOfACountingVessel)
{
    AddVessel("B", 1, 0);
    host::Vessel* c = AddVessel("C", 2, 0);
    ASSERT_EQ(ReconcileVesselSlots(), 3);
    StartCountdown(2, 100.0, 10.0, 5.0);
    StepAt(104.0);
    const rider_test::SlotRecords stale = rider_test::RecordsOf(2);
    host::RemoveVessel(1);
    StepAt(105.0);
    EXPECT_EQ(sequenceSlots[1].state, STATE_COUNTDOWN);
    EXPECT_EQ(sequenceSlots[1].coastTime, 5.0);
    EXPECT_EQ(rider_test::RecordsOf(2), stale);   // no longer advanced
    StepAt(109.9);
    EXPECT_EQ(Level(c, THGROUP_MAIN), 0.0);
    StepAt(110.0);
    EXPECT_EQ(sequenceSlots[1].state, STATE_BURN);
    EXPECT_EQ(Level(c, THGROUP_MAIN, 0), 0.8);
    EXPECT_EQ(Level(c, THGROUP_MAIN, 1), 0.8);
    EXPECT_EQ(rider_test::RecordsOf(2), stale);
}

// With no vessels no slot advances and nothing is played for the stale slot 0.
TEST_F(SequencerTest, EmptyList)
{
    host::RemoveVessel(0);
    annunciatorSlots[0].cue = CUE_STOP_ALL;
    annunciatorSlots[0].cuePlaying = 0;
    StartCountdown(0, 100.0, 1.0, 1.0);
    StepAt(101.0);
    EXPECT_EQ(sequenceSlots[0].state, STATE_COUNTDOWN);
    EXPECT_EQ(annunciatorSlots[0].cue, CUE_STOP_ALL);
    EXPECT_EQ(blink, 1);
    EXPECT_EQ(simTime, 101.0);
}

// 31 vessels, the focus on the 31st: slots 0 to 29 advance, position 30 is never used as a slot.
TEST_F(SequencerTest, ThirtyOneVesselsWithTheFocusOnTheLast)
{
    LoadEventsAB();
    std::vector<host::Vessel*> vessels{rider};
    for (int k = 1; k <= MAX_VESSELS; ++k) vessels.push_back(AddVessel("V" + std::to_string(k), 1, 0));
    host::SetFocus(vessels[MAX_VESSELS]);
    host::SetThrusterLevelAsPilot(vessels[MAX_VESSELS], THGROUP_MAIN, 0, 0.25);
    EXPECT_EQ(ReconcileVesselSlots(), MAX_VESSELS + 1);
    StartCountdown(MAX_VESSELS - 1, 100.0, 10.0, 1.0);
    StepAt(101.0);
    // In A's window but not played: the focus vessel has no slot.
    EXPECT_EQ(annunciatorSlots[MAX_VESSELS - 1].cue, 0);
    EXPECT_EQ(annunciatorSlots[MAX_VESSELS - 1].cuePlaying, 0);
    StepAt(110.0);
    StepAt(111.0);
    EXPECT_EQ(sequenceSlots[MAX_VESSELS - 1].state, STATE_SETUP);
    EXPECT_EQ(vesselRoster.count, MAX_VESSELS);
    EXPECT_EQ(host::ThrusterLevel(vessels[MAX_VESSELS], THGROUP_MAIN, 0), 0.25);
}

}  // namespace
