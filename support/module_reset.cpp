#include "module_reset.h"

#include "core/cue_index.h"
#include "core/session.h"
#include "core/slot_tables.h"
#include "ui/text_grid.h"

#include <string.h>

// What the end of a session forgets, and then what only a fresh load has: zero tables (the first draw
// gives them their defaults), no events read, no cue index built, no text grid set up.
void ResetModuleState()
{
    ForgetSession();
    memset(sequenceSlots, 0, MAX_VESSELS * sizeof sequenceSlots[0]);
    memset(annunciatorSlots, 0, MAX_VESSELS * sizeof annunciatorSlots[0]);
    memset(panelSlots, 0, MAX_VESSELS * sizeof panelSlots[0]);
    memset(&soundEventTable, 0, sizeof soundEventTable);
    memset(&cueIndex, 0, sizeof cueIndex);
    gridCellWidth = 0;
    gridCellHeight = 0;
}
