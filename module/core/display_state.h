// What the life of a display does to the module-wide state: an open restarts the blink, a redraw sets
// the tables up at the first draw and finds the slot to show. The display class (ui/) calls these and
// writes no table itself.
#pragma once

#include <stdint.h>

// A display of the mode was opened, width pixels wide: the blink phase of every display restarts from
// now, and the frame is drawn that wide (mfdWidth).
void DisplayOpened(uint32_t width);

// Before a redraw: the first draw of any display sets the tables up (InitTablesOnFirstDraw); then the
// tables are reconciled with the host's list, so the page shows the focus vessel's own records also
// after a change of the list since the step. Returns the focus slot, or -1 for a focus vessel without
// a slot (the page then shows the frame only).
int SlotToDraw();
