#include "module_reset.h"

#include "core/cue_index.h"
#include "core/slot_tables.h"
#include "core/vessel_slots.h"
#include "host/sound_client.h"
#include "ui/text_grid.h"

#include <string.h>

void ResetModuleState()
{
    memset(sequenceSlots, 0, MAX_VESSELS * sizeof sequenceSlots[0]);
    memset(annunciatorSlots, 0, MAX_VESSELS * sizeof annunciatorSlots[0]);
    memset(panelSlots, 0, MAX_VESSELS * sizeof panelSlots[0]);
    memset(&vesselRoster, 0, sizeof vesselRoster);
    memset(&soundEventTable, 0, sizeof soundEventTable);
    notYetDrawn = 1;
    notYetConnected = 1;
    resumedTimesPending = 0;
    blink = 0;
    lastBlinkToggle = 0.0;
    simTime = 0.0;
    soundId = 0;
    mfdWidth = 0;
    memset(&cueIndex, 0, sizeof cueIndex);
    memset(cueGaps, 0, sizeof cueGaps);
    memset(servedVessels, 0, sizeof servedVessels);
    servedVesselCount = 0;
    gridCellWidth = 0;
    gridCellHeight = 0;
    ResetSoundClient();
}
