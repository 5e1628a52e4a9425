// The module-wide tables and values: defined once here, declared in slot_tables.h. Zero at load but
// notYetDrawn and notYetConnected: the step routine stays idle until a display (or a resume) has set
// the tables up, and the sound add-on is looked for at the first draw.
#include "core/slot_tables.h"

// The one place their size is given; the header declares them without it.
SequenceSlot sequenceSlots[MAX_VESSELS];
AnnunciatorSlot annunciatorSlots[MAX_VESSELS];
PanelSlot panelSlots[MAX_VESSELS];
VesselRoster vesselRoster;
SoundEventTable soundEventTable;

uint8_t notYetDrawn = 1;
uint8_t notYetConnected = 1;
uint8_t resumedTimesPending = 0;
uint8_t blink = 0;
double lastBlinkToggle = 0.0;
double simTime = 0.0;
int32_t soundId = 0;
uint32_t mfdWidth = 0;

const SequenceSlot DEFAULT_SEQUENCE_SLOT = {
    STATE_SETUP,
    0.0,     // coastTime
    0.0,     // burnTime
    100.0,   // mainThrust
    100.0,   // hoverThrust
    0.0,     // ignitionTime
    0.0,     // burnEndTime
};

const AnnunciatorSlot DEFAULT_ANNUNCIATOR_SLOT = {
    0,         // ignitionLamp
    0,         // abortLamp
    CUE_NONE,  // cue
    0,         // cuePlaying
    0.0,       // abortStamp
};

const PanelSlot DEFAULT_PANEL_SLOT = {
    {1, 0, 0, 0, 0},  // highlight: the cursor's line 0
    1,                // showCoast
    0,                // showBurn
    1,                // mainEnabled
    0,                // hoverEnabled
    0,                // cursor
};
