// Engine control: the main (0) and hover (2) groups of a served vessel, as the caller's reconciliation
// read its interface. Levels are the slot's percentages over 100.
#include "core/engine_control.h"

#include "core/slot_tables.h"

#include <math.h>

namespace {

// A group without thrusters has a count of 0, and the loop then does nothing.
void SetGroupLevel(VESSEL* vessel, THGROUP_TYPE group, double level)
{
    const DWORD count = HostGroupThrusterCount(vessel, group);
    for (DWORD k = 0; k < count; ++k) HostSetThrusterLevel(vessel, HostGroupThruster(vessel, group, k), level);
}

}  // namespace

void IgniteVessel(int slot, VESSEL* vessel)
{
    const PanelSlot& panel = panelSlots[slot];
    // A group that is not enabled keeps the level it has; it is not set to 0 here.
    if (panel.mainEnabled) SetGroupLevel(vessel, THGROUP_MAIN, sequenceSlots[slot].mainThrust / 100.0);
    if (panel.hoverEnabled) SetGroupLevel(vessel, THGROUP_HOVER, sequenceSlots[slot].hoverThrust / 100.0);
}

// The enabled flags are not asked, so a group deselected since ignition is cut as well.
void CutOffVessel(VESSEL* vessel)
{
    SetGroupLevel(vessel, THGROUP_MAIN, 0.0);
    SetGroupLevel(vessel, THGROUP_HOVER, 0.0);
}

double GroupFuelUse(THGROUP_TYPE group, bool enabled, double level, double burnTime)
{
    const VESSEL* vessel = HostFocusVessel();
    const DWORD count = HostGroupThrusterCount(vessel, group);
    // This comes before thruster 0 is read, which needs a count of at least 1.
    if (count == 0 || !enabled) return 0.0;
    const double isp = HostThrusterIsp(vessel, HostGroupThruster(vessel, group, 0));
    PROPELLANT_HANDLE propellant = HostFocusPropellant();
    if (propellant == nullptr) return NAN;
    const double efficiency = HostPropellantEfficiency(vessel, propellant);
    double thrust = 0.0;
    for (DWORD k = 0; k < count; ++k) thrust += HostThrusterMax(vessel, HostGroupThruster(vessel, group, k));
    // The product is the divisor below.
    if (isp * efficiency == 0.0) return NAN;
    const double timeLeft = burnTime > 0.0 ? burnTime : 0.0;
    // With isp 3000, efficiency 1, thrust 60000, level 50 and 10 s left: 10 / 3000 * 60000 * 50 /
    // 100 = 100 kg.
    const double use = timeLeft / (isp * efficiency) * thrust * level / 100.0;
    return isfinite(use) ? use : NAN;
}
