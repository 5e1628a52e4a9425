// The step routine and the transitions of a run. Every vessel's sequence advances at every step, shown
// or not; all its state is in the slot tables. One time, read at the start, serves every slot of the
// step, and the interfaces the step's reconciliation read serve its engine control. The controls' R/S
// makes the same transitions (RunOrStop). Allocates nothing.
#include "core/sequencer.h"

#include "core/cue_index.h"
#include "core/engine_control.h"
#include "host/host_calls.h"
#include "core/out_of_line.h"
#include "core/saved_runs.h"
#include "core/slot_tables.h"
#include "core/cue_playback.h"
#include "core/vessel_slots.h"

namespace {

// The one computation of a burn's end: T-0 plus the burn time (at a start, the T-0 planned).
void TimeBurnEnd(SequenceSlot& sequence) { sequence.burnEndTime = sequence.ignitionTime + sequence.burnTime; }

// The new reference is the step's time, so each phase lasts at least the interval.
void StepBlink(double now)
{
    if (now - lastBlinkToggle < BLINK_INTERVAL) return;
    lastBlinkToggle = now;
    blink = blink ? 0 : 1;
}

void StepSetup(int i, double now)
{
    AnnunciatorSlot& lamps = annunciatorSlots[i];
    if (lamps.abortLamp && now - lamps.abortStamp > ABORT_ANNUNCIATION_TIME) {
        lamps.abortLamp = 0;
        lamps.cue = CUE_NONE;
        lamps.cuePlaying = 0;
    }
}

// The first event in table order whose window holds the remaining time. A new event keeps cuePlaying
// as it is: windows that follow without a gap play only the first.
void ChooseCue(int i, AnnunciatorSlot& lamps, double remaining)
{
    int32_t cue = FindSlotCue(i, remaining);
    lamps.cue = cue;
    if (cue == CUE_NONE) lamps.cuePlaying = 0;
}

// Out of line: most countdown steps take StepQuietCountdown, and the step's loop stays short.
OUT_OF_LINE void StepCountdown(int i, double now)
{
    SequenceSlot& sequence = sequenceSlots[i];
    AnnunciatorSlot& lamps = annunciatorSlots[i];
    const PanelSlot& panel = panelSlots[i];
    double remaining = sequence.ignitionTime - now;
    sequence.coastTime = remaining;
    ChooseCue(i, lamps, remaining);
    if (remaining < IGNITION_WARNING_TIME && (panel.mainEnabled || panel.hoverEnabled)) lamps.ignitionLamp = 1;
    if (remaining > 0.0) return;
    // T-0: the burn is timed from this step, the cue just chosen stays.
    sequence.ignitionTime = now;
    lamps.abortLamp = 0;
    lamps.ignitionLamp = 0;
    sequence.coastTime = 0.0;
    EnterBurn(i, servedVessels[i]);
}

// The engines are asked before the time is looked at: engines that stopped at the very step the burn
// time runs out make an abort, not a normal end.
void StepBurn(int i, double now)
{
    SequenceSlot& sequence = sequenceSlots[i];
    sequence.burnTime = sequence.burnEndTime - now;
    VESSEL* vessel = servedVessels[i];
    bool burning = VesselBurning(i, vessel);
    if (burning && sequence.burnTime > 0.0) return;
    if (burning) EndBurn(i, vessel);
    else AbortBurn(i, vessel, now);
}

// A countdown whose time lies in its cue gap, above the ignition warning, needs nothing but its time
// and its cue written: the warning stays dark and T-0 is not reached. Most steps of a countdown are
// such steps, so they take this straight path; StepCountdown does the same for any other. Without it
// (every countdown step through StepCountdown, its cue still answered from the gap) P1's worst case,
// step/module over step/floor, is 1.47x, within the noise of its target of 1.5x; with it 1.35x.
bool StepQuietCountdown(int i, double now, uint32_t generation)
{
    SequenceSlot& sequence = sequenceSlots[i];
    const double remaining = sequence.ignitionTime - now;
    const CueGap& gap = cueGaps[i];
    if (!GapHolds(gap, generation, remaining) || gap.below < IGNITION_WARNING_TIME) return false;
    sequence.coastTime = remaining;
    AnnunciatorSlot& lamps = annunciatorSlots[i];
    lamps.cue = gap.cue;
    if (gap.cue == CUE_NONE) lamps.cuePlaying = 0;
    return true;
}

// One branch per slot, chosen by the state as it was when the step reached the slot.
void StepSlot(int i, double now, uint32_t generation)
{
    switch (sequenceSlots[i].state) {
    case STATE_SETUP: StepSetup(i, now); break;
    case STATE_COUNTDOWN:
        if (!StepQuietCountdown(i, now, generation)) StepCountdown(i, now);
        break;
    case STATE_BURN: StepBurn(i, now); break;
    default: break;
    }
}

}  // namespace

void StepSequences()
{
    if (notYetDrawn) return;
    double now = HostSimTime();
    simTime = now;
    if (resumedTimesPending) StartResumedRuns(now);
    StepBlink(now);
    int n = ReconcileVesselSlots();
    RefreshCueIndex();
    int served = n < MAX_VESSELS ? n : MAX_VESSELS;
    const uint32_t generation = cueIndex.generation;   // nothing in the loop rebuilds the index
    for (int i = 0; i < served; ++i) StepSlot(i, now, generation);
    PlayFocusCue();
}

void StartRun(int slot, double now)
{
    SequenceSlot& sequence = sequenceSlots[slot];
    PanelSlot& panel = panelSlots[slot];
    sequence.ignitionTime = now + sequence.coastTime;
    TimeBurnEnd(sequence);
    // The value lines lose their highlight; line 4's, where the cursor rests during the run, stays.
    for (int line = 0; line < CURSOR_LINES - 1; ++line) panel.highlight[line] = 0;
    panel.cursor = CURSOR_LINES - 1;
    panel.showCoast = 1;
    panel.showBurn = 0;
    if (sequence.coastTime == 0.0 && sequence.burnTime != 0.0) EnterBurn(slot, servedVessels[slot]);
    else sequence.state = STATE_COUNTDOWN;
}

void StopCountdown(int slot)
{
    sequenceSlots[slot].state = STATE_SETUP;
    annunciatorSlots[slot].ignitionLamp = 0;
    annunciatorSlots[slot].cue = CUE_STOP_ALL;
}

void EnterBurn(int slot, VESSEL* vessel)
{
    SequenceSlot& sequence = sequenceSlots[slot];
    PanelSlot& panel = panelSlots[slot];
    sequence.state = STATE_BURN;
    TimeBurnEnd(sequence);
    panel.showCoast = 0;
    panel.showBurn = 1;
    IgniteVessel(slot, vessel);
}

void EndBurn(int slot, VESSEL* vessel)
{
    sequenceSlots[slot].burnTime = 0.0;
    sequenceSlots[slot].state = STATE_SETUP;
    annunciatorSlots[slot].ignitionLamp = 0;
    CutOffVessel(vessel);
}

void AbortBurn(int slot, VESSEL* vessel, double now)
{
    AnnunciatorSlot& lamps = annunciatorSlots[slot];
    sequenceSlots[slot].state = STATE_SETUP;
    CutOffVessel(vessel);
    lamps.abortStamp = now;
    lamps.ignitionLamp = 0;
    lamps.abortLamp = 1;
    lamps.cue = CUE_ABORT;
}

void RunOrStop(int slot)
{
    const double now = HostSimTime();
    simTime = now;
    switch (sequenceSlots[slot].state) {
    case STATE_SETUP: StartRun(slot, now); break;
    case STATE_COUNTDOWN: StopCountdown(slot); break;
    case STATE_BURN: AbortBurn(slot, servedVessels[slot], now); break;
    default: break;
    }
}
