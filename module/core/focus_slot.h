// The slot that the pilot's controls act on.
#pragma once

// The focus vessel's slot after the tables have been reconciled with the host's list, or -1 when there
// is none (FindFocusSlot) and also until the first draw has initialised the tables: a run started on the
// zeroed tables would be forgotten by that initialisation with its engines still firing.
int ControlledSlot();
