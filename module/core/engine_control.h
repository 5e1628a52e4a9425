// The only code of the module that calls the host's thruster and propellant functions: it sets, cuts
// and reads the main (0) and hover (2) groups of the vessel at index slot of the host's list, and
// works out the fuel use the page shows. When a run enters or leaves its burn is the sequencer's
// (sequencer.h).
#pragma once

#include "host/host_calls.h"
#include "core/slot_tables.h"

// Sets each enabled group's thrusters of vessel (slot's vessel, as the caller's reconciliation has just
// read it) to the slot's level.
void IgniteVessel(int slot, VESSEL* vessel);
// Sets every thruster of both groups to 0.
void CutOffVessel(VESSEL* vessel);

// Only the group's first thruster is read; any level but exactly 0 counts as firing.
inline bool GroupFiring(VESSEL* vessel, THGROUP_TYPE group)
{
    if (HostGroupThrusterCount(vessel, group) == 0) return false;
    return HostThrusterLevel(vessel, HostGroupThruster(vessel, group, 0)) != 0.0;
}

// True while the first thruster of every enabled group of slot's vessel fires. With neither group
// enabled there is nothing that could stop: true. Asked at every burn step, so it
// is inline in the step.
inline bool VesselBurning(int slot, VESSEL* vessel)
{
    const PanelSlot& panel = panelSlots[slot];
    if (panel.mainEnabled && !GroupFiring(vessel, THGROUP_MAIN)) return false;
    if (panel.hoverEnabled && !GroupFiring(vessel, THGROUP_HOVER)) return false;
    return true;
}

// The propellant mass (kg) the focus vessel's group uses at level percent for burnTime seconds; 0 for a
// disabled group or one without thrusters. Not a number when the figure cannot be known (isp times
// efficiency is 0, no propellant resource, or the result is not finite). A negative burn time (a burn
// aborted after its end) counts as none left.
double GroupFuelUse(THGROUP_TYPE group, bool enabled, double level, double burnTime);
