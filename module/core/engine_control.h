// The only place where the module touches a vessel's engines: the main (0) and hover (2) groups of
// the vessel at index slot of the host's list.
#pragma once

#include "orbiter_api.h"
#include "slot_tables.h"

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

// Only the group's first thruster is read; any level but exactly 0 counts as firing.
inline bool GroupFiring(VESSEL* vessel, THGROUP_TYPE group)
{
    if (vessel->GetGroupThrusterCount(group) == 0) return false;
    return vessel->GetThrusterLevel(vessel->GetGroupThruster(group, 0)) != 0.0;
}

// With neither group enabled there is nothing that could stop: true. Asked at every burn step, so it
// is inline in the step.
inline bool VesselBurning(int slot, VESSEL* vessel)
{
    const PanelSlot& panel = panelSlots[slot];
    if (panel.mainEnabled && !GroupFiring(vessel, THGROUP_MAIN)) return false;
    if (panel.hoverEnabled && !GroupFiring(vessel, THGROUP_HOVER)) return false;
    return true;
}
