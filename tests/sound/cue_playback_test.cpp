/*
 * Checks how a cue in an annunciator slot becomes calls on the sound add-on, and which state it
 * leaves behind. A cue is either a special value (none, stop all, abort) or an index into
 * soundEventTable, whose record gives the channel and the wave. Tests put a cue in a slot and call
 * PlayCue or PlayFocusCue, or let StepSequences raise and play it at a set simulation time. One
 * fixture runs with no add-on and looks at slot state alone; the other also reads the calls the
 * add-on recorded. Slots and event table are shared globals, so each fixture initialises them
 * before its tests.
 */
#include "core/cue_playback.h"

#include "core/sequencer.h"
#include "core/slot_tables.h"
#include "module_fixture.h"
#include "sound_addon_fixture.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

// Writes just the cue and its playing flag; the slot's other fields keep what the tables'
// initialisation or an earlier step gave them.
void SetCue(int slot, int32_t cue, uint8_t cuePlaying)
{
    annunciatorSlots[slot].cue = cue;
    annunciatorSlots[slot].cuePlaying = cuePlaying;
}

// The two records differ in channel as well as in path, so a play of the wrong record shows in
// either. The index is the cue: cue 1 means Five.wav on channel 1. The first two numbers bound the
// window in seconds before T-0, the larger first.
void LoadTwoEvents()
{
    soundEventTable.events[0] = SoundEvent{10.0, 9.0, 0, "Sound/Rozez_UZA/Ten.wav"};
    soundEventTable.events[1] = SoundEvent{5.0, 4.0, 1, "Sound/Rozez_UZA/Five.wav"};
    soundEventTable.count = 2;
}

// Without the add-on every call does nothing, and the cues still pass through their states.
class CuePlaybackWithoutAddonTest : public rider_test::ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        AddVessel("Rider");
        InitialiseTables();
        LoadTwoEvents();
    }
};

TEST_F(CuePlaybackWithoutAddonTest, CuesPassThroughTheirStates)
{
    // The cases below are about the silent path, which holds only while no connection was made.
    ASSERT_EQ(soundId, -1);
    struct Case {
        const char* what;
        int32_t cue;
        int32_t cueAfter;
        uint8_t playingAfter;
    };
    const Case cases[] = {
        {"stop all", CUE_STOP_ALL, CUE_NONE, 0},
        {"abort", CUE_ABORT, CUE_ABORT, 1},
        {"event 1", 1, 1, 1},
        {"none", CUE_NONE, CUE_NONE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCue(0, c.cue, 0);
        PlayCue(0);
        EXPECT_EQ(annunciatorSlots[0].cue, c.cueAfter);
        EXPECT_EQ(annunciatorSlots[0].cuePlaying, c.playingAfter);
    }
}

// The abort annunciation's end clears what the silent abort set.
TEST_F(CuePlaybackWithoutAddonTest, SilentAbortIsClearedWithItsAnnunciation)
{
    annunciatorSlots[0] = AnnunciatorSlot{0, 1, CUE_ABORT, 0, 200.0};
    host::SetSimTime(200.5);
    StepSequences();
    EXPECT_EQ(annunciatorSlots[0].cuePlaying, 1);
    host::SetSimTime(206.5);
    StepSequences();
    EXPECT_EQ(annunciatorSlots[0].cue, CUE_NONE);
    EXPECT_EQ(annunciatorSlots[0].cuePlaying, 0);
}

TEST_F(CuePlaybackWithoutAddonTest, OnlyEventsInUseAndSlotsOfTheTables)
{
    // A cue left from a table that a later load shortened: that record is out of use.
    SetCue(0, 1, 0);
    // Record 1 still holds Five.wav, but with a count of 1 only index 0 is in use, so cue 1 must
    // be left unplayed and unmarked.
    soundEventTable.count = 1;
    PlayCue(0);
    EXPECT_EQ(annunciatorSlots[0].cuePlaying, 0);
    SetCue(0, 20, 0);
    // Even with the count at its maximum, cue 20 has no record.
    soundEventTable.count = MAX_SOUND_EVENTS;
    PlayCue(0);
    EXPECT_EQ(annunciatorSlots[0].cuePlaying, 0);
    // The slot numbers just below and just above the table; nothing is expected but that the calls
    // return.
    PlayCue(-1);
    PlayCue(MAX_VESSELS);
}

TEST(CuePlaybackConstantsTest, Names)
{
    EXPECT_STREQ(ABORT_SOUND_FILE, "Sound/Rozez_UZA/Abort.WAV");
    EXPECT_STREQ(SOUND_CONNECTION_NAME, "wvqpxwWkdzbEYShmyjdf");
    EXPECT_EQ(ABORT_SOUND_CHANNEL, 2);
}

using rider_test::OP_LOAD;
using rider_test::OP_PLAY;
using rider_test::OP_STOP;

// The focus vessel "Rider" in slot 0, connected to the add-on by the tables' initialisation.
class CuePlaybackTest : public rider_test::SoundAddonFixture {
protected:
    void SetUp() override
    {
        SoundAddonFixture::SetUp();
        // The vessel is added before the tables are initialised so that it has its slot at once;
        // one added later waits for a step to reconcile it.
        rider = AddVessel("Rider", 1, 0);
        InitialiseTables();
        ASSERT_GE(soundId, 0);
        ASSERT_LT(soundId, 40);
        LoadTwoEvents();
        // Connecting is itself a recorded call. Dropping it here lets the tests compare exact call
        // counts.
        ForgetCalls();
    }

    void ExpectCall(const SoundAddonCall& call, int op, int slot) const
    {
        EXPECT_EQ(call.op, op);
        EXPECT_EQ(call.id, soundId);
        EXPECT_EQ(call.slot, slot);
    }
    // Expects exactly one load followed by one play, on the same channel: a play before the load
    // would sound whatever the channel held. The play is unlooped (0) at full volume (255). A
    // wrong count leaves this helper before calls is indexed, but the calling test goes on.
    void ExpectLoadAndPlay(int channel, const char* path) const
    {
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 2u);
        ExpectCall(calls[0], OP_LOAD, channel);
        EXPECT_STREQ(calls[0].text, path);
        ExpectCall(calls[1], OP_PLAY, channel);
        EXPECT_EQ(calls[1].a, 0);
        EXPECT_EQ(calls[1].b, 255);
        EXPECT_EQ(calls[1].c, 0);
    }

    host::Vessel* rider = nullptr;
};

TEST_F(CuePlaybackTest, StopAllStopsChannelsZeroOneTwoInOrder)
{
    SetCue(0, CUE_STOP_ALL, 0);
    PlayCue(0);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ExpectCall(calls[k], OP_STOP, k);
    }
    EXPECT_EQ(annunciatorSlots[0].cue, CUE_NONE);
    EXPECT_EQ(annunciatorSlots[0].cuePlaying, 0);
}

TEST_F(CuePlaybackTest, AbortLoadsTheAbortSoundIntoChannelTwo)
{
    // The abort sound has no record in the event table, so playing it must leave the table byte
    // for byte as it was.
    const SoundEventTable before = soundEventTable;
    SetCue(0, CUE_ABORT, 0);
    PlayCue(0);
    ExpectLoadAndPlay(2, "Sound/Rozez_UZA/Abort.WAV");
    EXPECT_EQ(annunciatorSlots[0].cue, CUE_ABORT);
    EXPECT_EQ(annunciatorSlots[0].cuePlaying, 1);
    EXPECT_EQ(memcmp(&before, &soundEventTable, sizeof before), 0);
}

TEST_F(CuePlaybackTest, EventOnItsChannel)
{
    SetCue(0, 1, 0);
    PlayCue(0);
    ExpectLoadAndPlay(1, "Sound/Rozez_UZA/Five.wav");
    EXPECT_EQ(annunciatorSlots[0].cue, 1);
    EXPECT_EQ(annunciatorSlots[0].cuePlaying, 1);
    // Each play loads its wave anew.
    ForgetCalls();
    // The first play left cuePlaying at 1; this puts the slot back to a cue that is due.
    SetCue(0, 1, 0);
    PlayCue(0);
    ExpectLoadAndPlay(1, "Sound/Rozez_UZA/Five.wav");
}

TEST_F(CuePlaybackTest, ChannelsOutsideTheAddonsRangePlayNothing)
{
    for (int32_t channel : {-1, INT32_MIN}) {
        SCOPED_TRACE(channel);
        ForgetCalls();
        soundEventTable.events[0].channel = channel;
        SetCue(0, 0, 0);
        PlayCue(0);
        EXPECT_EQ(Calls().size(), 0u);
        // Were it left at 0, PlayFocusCue would take the cue as still due at the end of each
        // following step.
        EXPECT_EQ(annunciatorSlots[0].cuePlaying, 1);   // counts as played
    }
}

TEST_F(CuePlaybackTest, NoneAndAPlayingCueDoNothingAtTheEndOfAStep)
{
    // Of the three pairs tried here, only a real cue with cuePlaying at 0 leads to calls.
    SetCue(0, CUE_NONE, 0);
    PlayFocusCue();
    SetCue(0, CUE_ABORT, 1);
    PlayFocusCue();
    EXPECT_EQ(Calls().size(), 0u);
    SetCue(0, CUE_ABORT, 0);
    PlayFocusCue();
    ExpectLoadAndPlay(2, "Sound/Rozez_UZA/Abort.WAV");
}

// Only the focus vessel is heard; a vessel that gets the focus in an unheard window is heard then.
TEST_F(CuePlaybackTest, OnlyTheFocusVesselIsHeard)
{
    host::Vessel* other = AddVessel("Other", 1, 0);
    // Keeps slot 0 quiet, so that any call seen later comes from slot 1.
    SetCue(0, CUE_NONE, 0);
    host::SetSimTime(1.0);
    StepSequences();   // reconciles: Other gets slot 1
    SetCue(1, 0, 0);
    // Slot 1 has a cue due, but Rider has the focus. The cue is not marked as played either, which
    // is why it can still sound once the focus moves.
    PlayFocusCue();
    EXPECT_EQ(Calls().size(), 0u);
    host::SetFocus(other);
    PlayFocusCue();
    ExpectLoadAndPlay(0, "Sound/Rozez_UZA/Ten.wav");
}

// A window reaching down to T-0 leaves cuePlaying set into the burn: the abort then plays nothing,
// and the annunciation's end clears the pair.
TEST_F(CuePlaybackTest, AbortWhileAnEventIsMarkedPlaying)
{
    soundEventTable.events[0] = SoundEvent{2.0, 0.0, 0, "Sound/Rozez_UZA/Zero.wav"};
    soundEventTable.count = 1;
    sequenceSlots[0].coastTime = 1.0;
    sequenceSlots[0].burnTime = 5.0;
    StartRun(0, 109.0);   // T-0 at 110
    // One second before T-0 lies inside the window from 2.0 to 0.0, so this step plays the event
    // and sets cuePlaying.
    host::SetSimTime(109.0);
    StepSequences();
    ExpectLoadAndPlay(0, "Sound/Rozez_UZA/Zero.wav");
    ForgetCalls();
    host::SetSimTime(110.0);
    StepSequences();
    ASSERT_EQ(sequenceSlots[0].state, STATE_BURN);
    // Cutting the main engine at 111, before the burn's end at 115, is what the next step takes as
    // an abort.
    host::SetThrusterLevelAsPilot(rider, THGROUP_MAIN, 0, 0.0);
    host::SetSimTime(111.0);
    StepSequences();
    EXPECT_EQ(annunciatorSlots[0].cue, CUE_ABORT);
    EXPECT_EQ(annunciatorSlots[0].cuePlaying, 1);
    host::SetSimTime(117.5);
    StepSequences();
    // Covers both steps since 110: the abort found cuePlaying already 1 and so made no load or
    // play.
    EXPECT_EQ(Calls().size(), 0u);
    EXPECT_EQ(annunciatorSlots[0].cue, CUE_NONE);
    EXPECT_EQ(annunciatorSlots[0].cuePlaying, 0);
}

TEST_F(CuePlaybackTest, AbortDetectedByTheStepIsHeard)
{
    sequenceSlots[0].coastTime = 0.0;
    sequenceSlots[0].burnTime = 10.0;
    StartRun(0, 110.0);   // no coast time: the burn at once, until 120
    ASSERT_EQ(sequenceSlots[0].state, STATE_BURN);
    host::SetThrusterLevelAsPilot(rider, THGROUP_MAIN, 0, 0.0);
    host::SetSimTime(111.0);
    // No PlayCue here: the one step must detect the cut engine, set the abort cue and play it.
    StepSequences();
    ExpectLoadAndPlay(2, "Sound/Rozez_UZA/Abort.WAV");
}

}  // namespace
