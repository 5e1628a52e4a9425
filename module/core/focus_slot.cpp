#include "core/focus_slot.h"

#include "core/saved_runs.h"
#include "core/slot_tables.h"
#include "core/vessel_slots.h"
#include "host/host_calls.h"

// The tables are reconciled first: a key between a change of the host's list and the next step acts
// on the focus vessel's own records, never on those of the vessel that stood at its index before.
int ControlledSlot()
{
    if (notYetDrawn) return -1;
    // A pilot's action before the first step after a resume: the resumed runs are timed from here.
    if (resumedTimesPending) StartResumedRuns(HostSimTime());
    ReconcileVesselSlots();
    return FindFocusSlot();
}
