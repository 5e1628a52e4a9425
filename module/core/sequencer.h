// The step routine, and the transitions of a slot's sequence: the only code that changes a sequence's
// state. The step and the controls make the same calls.
#pragma once

class VESSEL;

// One step: blink, reconciliation, every slot's branch in ascending order, then the cue playback of
// the focus vessel. Does nothing before the first draw of a display.
void StepSequences();

// The transitions. slot is a valid slot whose vessel is servedVessels[slot] (the caller has just
// reconciled); now is the simulation time of the call.

// Setup to countdown: T-0 at now plus the coast time, the cursor to line 4, the clock to the coast
// time. With no coast time but a burn time the burn is entered at once.
void StartRun(int slot, double now);
// Countdown to setup: the time left stays for the next start; every sound channel is stopped.
void StopCountdown(int slot);
// Into the burn from T-0: the enabled groups set to their levels, burnEndTime set from ignitionTime
// and the burn time, the clock switched to the burn time.
void EnterBurn(int slot, VESSEL* vessel);
// The burn time is over: both groups cut, back to setup.
void EndBurn(int slot, VESSEL* vessel);
// A burn that stopped (the engines cut by someone else, or by the pilot's R/S): both groups cut, back
// to setup, ABORTED lit from now with the abort sound; the burn time left stays for a resume.
void AbortBurn(int slot, VESSEL* vessel, double now);

// The pilot's Run/Stop on slot: reads the simulation time (into simTime), then starts a run from
// setup, stops a countdown, or aborts a burn.
void RunOrStop(int slot);
