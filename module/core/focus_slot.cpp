#include "core/focus_slot.h"

#include "core/slot_tables.h"
#include "core/vessel_slots.h"

// The tables are reconciled first: a key between a change of the host's list and the next step acts
// on the focus vessel's own records, never on those of the vessel that stood at its index before.
int ControlledSlot()
{
    if (notYetDrawn) return -1;
    ReconcileVesselSlots();
    return FindFocusSlot();
}
