// The step routine. Every vessel's sequence advances at every step, shown or not; all its state is in
// the slot tables. One time, read at the start, serves every slot of the step, and the interfaces the
// step's reconciliation read serve its engine control. Allocates nothing.
#include "sequencer.h"

#include "cue_index.h"
#include "engine_control.h"
#include "orbiter_api.h"
#include "slot_tables.h"
#include "sound/cue_playback.h"
#include "vessel_slots.h"

namespace {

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
    if (now - lamps.abortStamp > ABORT_ANNUNCIATION_TIME && lamps.abortLamp) {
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

void StepCountdown(int i, double now)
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
    sequence.state = STATE_BURN;
    sequence.burnEndTime = now + sequence.burnTime;
    sequence.coastTime = 0.0;
    IgniteVessel(i, servedVessels[i]);
}

// The engines are asked before the time is looked at: engines that stopped at the very step the burn
// time runs out make an abort, not a normal end.
void StepBurn(int i, double now)
{
    SequenceSlot& sequence = sequenceSlots[i];
    AnnunciatorSlot& lamps = annunciatorSlots[i];
    sequence.burnTime = sequence.burnEndTime - now;
    VESSEL* vessel = servedVessels[i];
    bool burning = VesselBurning(i, vessel);
    if (burning && sequence.burnTime > 0.0) return;
    if (burning) {
        sequence.burnTime = 0.0;
        sequence.state = STATE_SETUP;
        lamps.ignitionLamp = 0;
        CutOffVessel(vessel);
        return;
    }
    // Abort: burnTime keeps what was left, so the next start burns the rest.
    lamps.abortStamp = now;
    sequence.state = STATE_SETUP;
    CutOffVessel(vessel);
    lamps.ignitionLamp = 0;
    lamps.abortLamp = 1;
    lamps.cue = CUE_ABORT;
}

// One branch per slot, chosen by the state as it was when the step reached the slot.
void StepSlot(int i, double now)
{
    switch (sequenceSlots[i].state) {
    case STATE_SETUP: StepSetup(i, now); break;
    case STATE_COUNTDOWN: StepCountdown(i, now); break;
    case STATE_BURN: StepBurn(i, now); break;
    default: break;
    }
}

}  // namespace

void StepSequences()
{
    if (notYetDrawn) return;
    double now = oapiGetSimTime();
    simTime = now;
    StepBlink(now);
    int n = ReconcileVesselSlots();
    RefreshCueIndex();
    int served = n < MAX_VESSELS ? n : MAX_VESSELS;
    for (int i = 0; i < served; ++i) StepSlot(i, now);
    PlayFocusCue();
}
