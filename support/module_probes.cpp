/*
 * Puts each question to the module's own functions or to the host's vessel list. The engine probes
 * check the slot before looking up its vessel, so an invalid index never reaches the host's list,
 * and both loaders pass their reader's result on to be adopted for the one shared soundEventTable.
 */
#include "module_probes.h"

#include "core/cue_index.h"
#include "core/engine_control.h"
#include "core/slot_tables.h"
#include "core/sound_events.h"

namespace {

VESSEL* VesselAtSlot(int slot) { return oapiGetVesselInterface(oapiGetVesselByIndex(slot)); }

}  // namespace

int FindVesselSlot(VESSEL* vessel)
{
    const int n = static_cast<int>(oapiGetVesselCount());
    for (int i = 0; i < n; ++i) {
        if (VesselAtSlot(i) == vessel) return i;
    }
    return n;
}

int32_t FindCue(double remaining)
{
    // The search works on slot 0's gap, so that gap is copied first and put back afterwards.
    const CueGap kept = cueGaps[0];
    const int32_t cue = FindSlotCueAfresh(0, remaining);
    cueGaps[0] = kept;
    return cue;
}

void IgniteEngines(int slot)
{
    if (IsValidSlot(slot)) IgniteVessel(slot, VesselAtSlot(slot));
}

void CutOffEngines(int slot)
{
    if (IsValidSlot(slot)) CutOffVessel(VesselAtSlot(slot));
}

bool EnginesBurning(int slot)
{
    return IsValidSlot(slot) && VesselBurning(slot, VesselAtSlot(slot));
}

int LoadEventsFile(const char* hostPath)
{
    return AdoptSoundEventsResult(&soundEventTable, LoadSoundEvents(hostPath));
}

int LoadEventsText(const char* text, size_t size)
{
    return AdoptSoundEventsResult(&soundEventTable,
                                  ReadSoundEventsText(text, size, &soundEventTable, nullptr, nullptr));
}
