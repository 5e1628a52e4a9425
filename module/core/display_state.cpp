/*
 * Restarts the module-wide blink for an opened display, and sets up, then reconciles, the tables
 * before finding the focus slot.
 */
#include "core/display_state.h"

#include "core/slot_tables.h"
#include "core/vessel_slots.h"
#include "host/host_calls.h"

void DisplayOpened(uint32_t width)
{
    blink = 0;
    lastBlinkToggle = HostSimTime();
    mfdWidth = width;
}

int SlotToDraw()
{
    InitTablesOnFirstDraw();
    ReconcileVesselSlots();
    return FindFocusSlot();
}
