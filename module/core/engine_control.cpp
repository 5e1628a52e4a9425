// Engine control: the main (0) and hover (2) groups of the vessel at a slot's index of the host's
// list, resolved afresh at every call. Levels are the slot's percentages over 100.
#include "engine_control.h"

#include "orbiter_api.h"
#include "slot_tables.h"

#include <math.h>

namespace {

VESSEL* VesselAtSlot(int slot) { return oapiGetVesselInterface(oapiGetVesselByIndex(slot)); }

void SetGroupLevel(VESSEL* vessel, THGROUP_TYPE group, double level)
{
    // A vessel without thrusters in this group gives a count of 0, so the loop leaves it
    // untouched.
    DWORD count = vessel->GetGroupThrusterCount(group);
    for (DWORD k = 0; k < count; ++k) vessel->SetThrusterLevel(vessel->GetGroupThruster(group, k), level);
}

}  // namespace

void IgniteVessel(int slot, VESSEL* vessel)
{
    const PanelSlot& panel = panelSlots[slot];
    // A disabled group keeps whatever level it has; it is not set to 0. A mainThrust of 75 sets
    // each main thruster to 0.75.
    if (panel.mainEnabled) SetGroupLevel(vessel, THGROUP_MAIN, sequenceSlots[slot].mainThrust / 100.0);
    if (panel.hoverEnabled) SetGroupLevel(vessel, THGROUP_HOVER, sequenceSlots[slot].hoverThrust / 100.0);
}

void CutOffVessel(VESSEL* vessel)
{
    // The panel's enabled flags are not consulted, so a group disabled after ignition is cut as
    // well.
    SetGroupLevel(vessel, THGROUP_MAIN, 0.0);
    SetGroupLevel(vessel, THGROUP_HOVER, 0.0);
}

void IgniteEngines(int slot)
{
    if (!IsValidSlot(slot)) return;
    IgniteVessel(slot, VesselAtSlot(slot));
}

void CutOffEngines(int slot)
{
    if (!IsValidSlot(slot)) return;
    CutOffVessel(VesselAtSlot(slot));
}

bool EnginesBurning(int slot)
{
    // An invalid slot counts as not burning, unlike a valid slot with neither group enabled, which
    // gives true.
    if (!IsValidSlot(slot)) return false;
    return VesselBurning(slot, VesselAtSlot(slot));
}

double GroupFuelUse(THGROUP_TYPE group, bool enabled, double level, double burnTime)
{
    VESSEL* vessel = oapiGetFocusInterface();
    const DWORD count = vessel->GetGroupThrusterCount(group);
    if (count == 0 || !enabled) return 0.0;
    // The first thruster's isp stands for the whole group, while thrust is summed over all of
    // them.
    const double isp = vessel->GetThrusterIsp(vessel->GetGroupThruster(group, 0));
    PROPELLANT_HANDLE propellant = oapiGetPropellantHandle(oapiGetFocusObject(), 0);
    if (propellant == nullptr) return NAN;
    const double efficiency = vessel->GetPropellantEfficiency(propellant);
    double thrust = 0.0;
    for (DWORD k = 0; k < count; ++k) thrust += vessel->GetThrusterMax(vessel->GetGroupThruster(group, k));
    if (isp * efficiency == 0.0) return NAN;
    // A NaN burn time also fails this comparison and becomes 0.
    const double timeLeft = burnTime > 0.0 ? burnTime : 0.0;
    // With 10 s left, isp * efficiency 3000, thrust 6000 and level 50, this gives 10 kg.
    const double use = timeLeft / (isp * efficiency) * thrust * level / 100.0;
    return isfinite(use) ? use : NAN;
}
