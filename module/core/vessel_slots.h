// Slot lookup, the one-time initialisation, and the reconciliation of the slot tables with the host's
// vessel list.
#pragma once

class VESSEL;

// The index of the vessel whose interface is vessel in the host's list, or the vessel count when it is
// not there (0 for an empty list). The result may be no valid slot: check IsValidSlot.
int FindVesselSlot(VESSEL* vessel);

// The slot of the vessel with the input focus, or -1 when there is no focus vessel, when the host's list
// does not hold it, or when it stands beyond the tables' slots. Callers then touch no table.
int FindFocusSlot();

// Fills the roster from the host's list, gives all slots their defaults, connects to the sound add-on.
void InitVesselSlots();

// Moves each vessel's records to its current index; returns the number of vessels n in the list.
// Afterwards slot i holds the records of the vessel at index i for every i < min(n, MAX_VESSELS).
int ReconcileVesselSlots();
