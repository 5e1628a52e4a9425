// The module across the host's sessions: what a session leaves behind, and a deleted vessel's records.
#include "core/session.h"

#include "core/sequencer.h"
#include "core/slot_tables.h"
#include "core/sound_events.h"
#include "module_fixture.h"
#include "slot_records.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

class SessionTest : public rider_test::ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        rider = AddVessel("Rider", 1, 1);
        InitialiseTables();
    }

    static void StepAt(double t)
    {
        host::SetSimTime(t);
        StepSequences();
    }

    // R/S on slot 0 at t with a coast and a burn time.
    static void StartAt(double t, double coast, double burn)
    {
        sequenceSlots[0].coastTime = coast;
        sequenceSlots[0].burnTime = burn;
        host::SetSimTime(t);
        RunOrStop(0);
    }

    double MainLevel() const { return host::ThrusterLevel(rider, THGROUP_MAIN, 0); }

    host::Vessel* rider = nullptr;
};

// A run of one session went on in the next: the vessel of the next session whose name lay at the same
// address (here: the same vessel object) inherited the countdown, timed by the old session's clock,
// and ignited although nobody started a run.
TEST_F(SessionTest, ARunEndsWithItsSession)
{
    StartAt(100.0, 50.0, 10.0);
    StepAt(120.0);
    ASSERT_EQ(sequenceSlots[0].state, STATE_COUNTDOWN);
    ForgetSession();
    // The next session: its clock starts again at 0; the vessel's name at the same address.
    EXPECT_EQ(notYetDrawn, 1);
    EXPECT_EQ(notYetConnected, 1);
    EXPECT_EQ(vesselRoster.count, 0);
    EXPECT_EQ(servedVesselCount, 0);
    for (int i = 0; i < MAX_VESSELS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rider_test::RecordsOf(i), rider_test::DefaultRecords());
    }
    for (double t = 0.0; t <= 200.0; t += 1.0) StepAt(t);   // before a draw: nothing runs
    InitialiseTables();
    for (double t = 0.0; t <= 200.0; t += 1.0) StepAt(t);
    EXPECT_EQ(sequenceSlots[0].state, STATE_SETUP);
    EXPECT_EQ(MainLevel(), 0.0);
}

// The end of a session touches no vessel: the host has freed them. A burning vessel's engines stay as
// they are (the host saved them; a resume restores them with the run that cuts them).
TEST_F(SessionTest, TheEndOfASessionTouchesNoVessel)
{
    StartAt(0.0, 0.0, 10.0);
    ASSERT_EQ(MainLevel(), 1.0);
    const uint64_t stores = host::LevelStores(rider);
    ForgetSession();
    EXPECT_EQ(host::LevelStores(rider), stores);
}

TEST_F(SessionTest, TheNextSessionStartsWithTheEventsOfTheLoad)
{
    rider_test::TempFolder folder;
    folder.Write("Sound/Rozez_UZA/SoundEvents.txt", "three\n3\n2\nthree.wav\n0\n-");
    LoadDefaultSoundEvents();
    folder.Write("Sound/Rozez_UZA/Other.txt", "a\n9\n8\na.wav\n1\n-\nb\n7\n6\nb.wav\n0\n-");
    ASSERT_FALSE(LoadSoundEvents("Sound\\Rozez_UZA\\Other.txt").refused);
    ASSERT_EQ(soundEventTable.count, 2);
    folder.Write("Sound/Rozez_UZA/SoundEvents.txt", "");   // not read again
    ForgetSession();
    EXPECT_EQ(soundEventTable.count, 1);
    EXPECT_STREQ(soundEventTable.events[0].fileName, "three.wav");
}

// A vessel deleted and another created between two steps: the new one, whose name the host may place
// at the freed name's address, started with the deleted vessel's run.
TEST_F(SessionTest, ADeletedVesselsRecordsGoWithIt)
{
    host::Vessel* other = AddVessel("Other");
    ReconcileVesselSlots();
    StartAt(0.0, 5.0, 10.0);
    panelSlots[0].hoverEnabled = 1;
    const uint64_t stores = host::LevelStores(rider);
    ForgetVessel(host::HandleOf(rider));
    EXPECT_EQ(rider_test::RecordsOf(0), rider_test::DefaultRecords());
    EXPECT_EQ(vesselRoster.names[0], nullptr);
    EXPECT_EQ(host::LevelStores(rider), stores);   // nothing is cut on a vessel being deleted
    // The same vessel (the same name address) still listed at the next step, as a new vessel created at
    // the freed one's address would be: it has the defaults, and its neighbour keeps its own records.
    sequenceSlots[1].mainThrust = 42.0;
    panelSlots[1].cursor = 3;
    for (double t = 0.0; t <= 20.0; t += 0.5) StepAt(t);
    EXPECT_EQ(sequenceSlots[0].state, STATE_SETUP);
    EXPECT_EQ(MainLevel(), 0.0);
    EXPECT_EQ(host::IndexOf(other), 1);
    EXPECT_EQ(sequenceSlots[1].mainThrust, 42.0);
    EXPECT_EQ(panelSlots[1].cursor, 3);
}

TEST_F(SessionTest, DeletingAVesselTheModuleDoesNotServeChangesNothing)
{
    for (int i = 1; i < MAX_VESSELS + 2; ++i) AddVessel("V" + std::to_string(i));
    ReconcileVesselSlots();
    StartAt(0.0, 5.0, 10.0);
    const rider_test::SlotRecords before = rider_test::RecordsOf(0);
    ForgetVessel(host::HandleOf(host::VesselAt(MAX_VESSELS + 1)));
    ForgetVessel(nullptr);
    EXPECT_EQ(rider_test::RecordsOf(0), before);
    EXPECT_EQ(vesselRoster.count, MAX_VESSELS);
}

}  // namespace
