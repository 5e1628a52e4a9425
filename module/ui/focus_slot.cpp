#include "focus_slot.h"

#include "core/slot_tables.h"
#include "core/vessel_slots.h"
#include "orbiter_api.h"

int FocusSlot()
{
    VESSEL* focus = oapiGetFocusInterface();
    if (focus == nullptr) return -1;
    const int slot = FindVesselSlot(focus);
    // FindVesselSlot answers the vessel count for a vessel it does not find.
    if (!IsValidSlot(slot) || slot >= static_cast<int>(oapiGetVesselCount())) return -1;
    return slot;
}
