// The step routine: advances every vessel's sequence by one simulation step.
#pragma once

// One step: blink, reconciliation, every slot's branch in ascending order, then the cue playback of
// the focus vessel. Does nothing before the first draw of a display.
void StepSequences();
