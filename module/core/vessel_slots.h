// Slot lookup, the one-time initialisation, and the reconciliation of the slot tables with the host's
// vessel list.
#pragma once

#include "core/slot_tables.h"

class VESSEL;

// The interfaces of the served vessels as the latest reconciliation (or the initialisation) read them:
// slot i's vessel for i < servedVesselCount. Every entry of the module that acts on the tables (the
// step, the controls, the input-box callbacks, the redraw) reconciles first, so within that entry they
// are the host's current ones.
extern VESSEL* servedVessels[MAX_VESSELS];
extern int32_t servedVesselCount;

// The slot of the vessel with the input focus, found among the interfaces the latest reconciliation
// read; -1 when there is no focus vessel or it has no slot (not in the list, or beyond the tables'
// slots). Callers then touch no table.
int FindFocusSlot();

// Fills the roster from the host's list and gives all slots their defaults.
void InitVesselSlots();

// What the first draw of any display sets up, once per session: InitVesselSlots (unless a resume has
// set the tables up already), then notYetDrawn cleared, which lets the step routine and the controls
// act; and the connection to the sound add-on (soundId). Does nothing at every later call.
void InitTablesOnFirstDraw();

// Moves each vessel's records to its current index; returns the number of vessels n in the list.
// Afterwards slot i holds the records of the vessel at index i for every i < min(n, MAX_VESSELS).
// Changes nothing when the list did not change. A burning vessel that lost its slot while it stays in
// the list (pushed beyond the served positions) has its engines cut.
int ReconcileVesselSlots();
