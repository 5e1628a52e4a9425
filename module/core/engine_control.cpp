// Engine control: the main (0) and hover (2) groups of the vessel at a slot's index of the host's
// list, resolved afresh at every call. Levels are the slot's percentages over 100.
#include "engine_control.h"

#include "orbiter_api.h"
#include "slot_tables.h"

namespace {

VESSEL* VesselAtSlot(int slot) { return oapiGetVesselInterface(oapiGetVesselByIndex(slot)); }

void SetGroupLevel(VESSEL* vessel, THGROUP_TYPE group, double level)
{
    DWORD count = vessel->GetGroupThrusterCount(group);
    for (DWORD k = 0; k < count; ++k) vessel->SetThrusterLevel(vessel->GetGroupThruster(group, k), level);
}

}  // namespace

void IgniteVessel(int slot, VESSEL* vessel)
{
    PanelSlot& panel = panelSlots[slot];
    panel.showCoast = 0;
    panel.showBurn = 1;
    if (panel.mainEnabled) SetGroupLevel(vessel, THGROUP_MAIN, sequenceSlots[slot].mainThrust / 100.0);
    if (panel.hoverEnabled) SetGroupLevel(vessel, THGROUP_HOVER, sequenceSlots[slot].hoverThrust / 100.0);
}

void CutOffVessel(VESSEL* vessel)
{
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
    if (!IsValidSlot(slot)) return false;
    return VesselBurning(slot, VesselAtSlot(slot));
}
