// Questions and actions on the module that only the tests ask: each one is answered through the module's
// own code (or, for the engines, the host's calls the module makes), never by working it out again.
#pragma once

#include "orbiter_api.h"

#include <stddef.h>
#include <stdint.h>

// The index of the vessel whose interface is vessel in the host's list, or the vessel count when it is
// not there (0 for an empty list).
int FindVesselSlot(VESSEL* vessel);

// The cue the module's cue index gives for a remaining coast time (the search a slot runs when its
// time leaves its gap), without touching any slot's gap.
int32_t FindCue(double remaining);

// The engine control on the vessel at index slot of the host's list; nothing (false) for no valid slot.
void IgniteEngines(int slot);
void CutOffEngines(int slot);
bool EnginesBurning(int slot);

// The module's load of an events file into its table, adopted: the number of records, -1 when refused.
int LoadEventsFile(const char* hostPath);
// The same reader over text in memory (size bytes, may hold NULs; null: as a file that does not open).
int LoadEventsText(const char* text, size_t size);
