// Slot lookup, initialisation and reconciliation. A vessel's identity is the address of its name, which
// the host keeps for the vessel's whole life. Only the first MAX_VESSELS positions of the host's list
// are slots: positions beyond are never read into the roster nor used to index a table.
#include "core/vessel_slots.h"

#include "core/cue_index.h"
#include "core/engine_control.h"
#include "host/host_calls.h"
#include "core/slot_tables.h"
#include "core/cue_playback.h"
#include "host/sound_client.h"

VESSEL* servedVessels[MAX_VESSELS];
int32_t servedVesselCount;

namespace {

// The identities the latest reconciliation read: module-wide, so a step fills it without clearing it.
const char* servedIdentities[MAX_VESSELS];

// The slot FindFocusSlot found last: the focus stays on one vessel for many steps, so that slot is
// tried before the served interfaces are searched. Only a guess: it is checked at every use.
int32_t focusSlotGuess;

int ServedCount(int n) { return n < MAX_VESSELS ? n : MAX_VESSELS; }

bool IsAmong(const char* identity, const char* const* identities, int count)
{
    for (int i = 0; i < count; ++i) {
        if (identities[i] == identity) return true;
    }
    return false;
}

// A burning vessel that lost its slot while it stays in the list (an insertion ahead of it pushed it
// beyond the served positions) would burn with nothing left to cut it: its engines are cut, as a stop
// would cut them. No sound: its records go with its slot.
void CutOffDroppedBurns(const char* const* identities, int served, int n)
{
    if (n <= served) return;   // every listed vessel is served: a vessel without a slot has left
    for (int j = 0; j < vesselRoster.count; ++j) {
        if (sequenceSlots[j].state != STATE_BURN) continue;
        const char* identity = vesselRoster.names[j];
        if (IsAmong(identity, identities, served)) continue;
        for (int k = served; k < n; ++k) {
            VESSEL* vessel = HostVesselAt(k);
            if (HostVesselName(vessel) != identity) continue;
            CutOffVessel(vessel);
            break;
        }
    }
}

// The old slot of identity, for a reconciliation that found a change: position i first, then the
// lowest position of the roster that holds it; -1 for a vessel new to the module.
int OldSlotOf(const char* identity, int i)
{
    if (i < vesselRoster.count && vesselRoster.names[i] == identity) return i;
    for (int j = 0; j < vesselRoster.count; ++j) {
        if (vesselRoster.names[j] == identity) return j;
    }
    return -1;
}

// Assembles every new slot from the old tables before writing any, so records may move either way
// and two vessels may swap.
void MoveRecords(const char* const* identities, int served)
{
    SequenceSlot sequences[MAX_VESSELS];
    AnnunciatorSlot annunciators[MAX_VESSELS];
    PanelSlot panels[MAX_VESSELS];
    CueGap gaps[MAX_VESSELS];
    for (int i = 0; i < served; ++i) {
        int j = OldSlotOf(identities[i], i);
        sequences[i] = j >= 0 ? sequenceSlots[j] : DEFAULT_SEQUENCE_SLOT;
        annunciators[i] = j >= 0 ? annunciatorSlots[j] : DEFAULT_ANNUNCIATOR_SLOT;
        panels[i] = j >= 0 ? panelSlots[j] : DEFAULT_PANEL_SLOT;
        // The cue gap goes with the countdown whose time it holds (any gap answers rightly; this one hits).
        gaps[i] = j >= 0 ? cueGaps[j] : CueGap{};
    }
    for (int i = 0; i < served; ++i) {
        sequenceSlots[i] = sequences[i];
        annunciatorSlots[i] = annunciators[i];
        panelSlots[i] = panels[i];
        cueGaps[i] = gaps[i];
    }
}

}  // namespace

int FindFocusSlot()
{
    VESSEL* focus = HostFocusVessel();
    if (focus == nullptr) return -1;
    // A vessel has one interface, and the list holds each vessel once: the guess, if it holds, is the
    // one slot the search would find.
    const int guess = focusSlotGuess;
    if (guess < servedVesselCount && servedVessels[guess] == focus) return guess;
    for (int i = 0; i < servedVesselCount; ++i) {
        if (servedVessels[i] != focus) continue;
        focusSlotGuess = i;
        return i;
    }
    return -1;
}

void InitVesselSlots()
{
    int served = ServedCount(HostVesselCount());
    for (int i = 0; i < served; ++i) {
        servedVessels[i] = HostVesselAt(i);
        vesselRoster.names[i] = HostVesselName(servedVessels[i]);
    }
    servedVesselCount = served;
    vesselRoster.count = served;
    for (int i = 0; i < MAX_VESSELS; ++i) {
        sequenceSlots[i] = DEFAULT_SEQUENCE_SLOT;
        annunciatorSlots[i] = DEFAULT_ANNUNCIATOR_SLOT;
        panelSlots[i] = DEFAULT_PANEL_SLOT;
    }
}

void InitTablesOnFirstDraw()
{
    if (notYetDrawn) {
        InitVesselSlots();
        notYetDrawn = 0;
    }
    // A resumed session has its tables already; it connects at its first draw all the same.
    if (notYetConnected) {
        soundId = ConnectMFD(SOUND_CONNECTION_NAME);
        notYetConnected = 0;
    }
}

// Costs one count query and an interface and name query per served vessel when nothing changed, and
// copies nothing.
int ReconcileVesselSlots()
{
    const int n = HostVesselCount();
    const int served = ServedCount(n);
    bool changed = served != vesselRoster.count;
    const char** identities = servedIdentities;
    for (int i = 0; i < served; ++i) {
        VESSEL* vessel = HostVesselAt(i);
        servedVessels[i] = vessel;
        identities[i] = HostVesselName(vessel);
        if (identities[i] != vesselRoster.names[i]) changed = true;
    }
    servedVesselCount = served;
    if (!changed) return n;
    CutOffDroppedBurns(identities, served, n);
    MoveRecords(identities, served);
    for (int i = 0; i < served; ++i) vesselRoster.names[i] = identities[i];
    vesselRoster.count = served;
    return n;
}
