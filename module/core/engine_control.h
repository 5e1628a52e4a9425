// The only place where the module touches a vessel's engines: the main (0) and hover (2) groups of
// the vessel at index slot of the host's list.
#pragma once

class VESSEL;

// Sets each enabled group's thrusters to its level; switches the clock to the burn time.
void IgniteEngines(int slot);
// Sets every thruster of both groups to 0.
void CutOffEngines(int slot);
// True while the first thruster of every enabled group fires.
bool EnginesBurning(int slot);

// The same three on the interface of slot's vessel as the caller already holds it (the step's
// reconciliation has just read it), so the host is not asked for it again.
void IgniteVessel(int slot, VESSEL* vessel);
void CutOffVessel(VESSEL* vessel);
bool VesselBurning(int slot, VESSEL* vessel);
