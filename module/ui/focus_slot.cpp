/*
 * Gates the focus slot lookup behind a shared flag.
 */
#include "focus_slot.h"

#include "core/slot_tables.h"
#include "core/vessel_slots.h"

// While notYetDrawn is set, callers get -1 and FindFocusSlot never runs.
int ControlledSlot() { return notYetDrawn ? -1 : FindFocusSlot(); }
