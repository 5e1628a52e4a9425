#include "core/session.h"

#include "core/cue_index.h"
#include "core/slot_tables.h"
#include "core/sound_events.h"
#include "core/vessel_slots.h"
#include "host/host_calls.h"
#include "host/sound_client.h"

#include <string.h>

void ForgetSession()
{
    for (int i = 0; i < MAX_VESSELS; ++i) {
        sequenceSlots[i] = DEFAULT_SEQUENCE_SLOT;
        annunciatorSlots[i] = DEFAULT_ANNUNCIATOR_SLOT;
        panelSlots[i] = DEFAULT_PANEL_SLOT;
        servedVessels[i] = nullptr;
        vesselRoster.names[i] = nullptr;
    }
    vesselRoster.count = 0;
    servedVesselCount = 0;
    memset(cueGaps, 0, sizeof cueGaps);
    notYetDrawn = 1;
    notYetConnected = 1;
    resumedTimesPending = 0;
    blink = 0;
    lastBlinkToggle = 0.0;
    simTime = 0.0;
    soundId = 0;
    mfdWidth = 0;
    // The add-on's engine of this session is gone with it; the next first draw looks it up again.
    ResetSoundClient();
    // A file the pilot loaded belonged to the session; the next one starts with the events of the load.
    RestoreDefaultSoundEvents();
}

void ForgetVessel(OBJHANDLE vessel)
{
    if (notYetDrawn || vessel == nullptr) return;
    VESSEL* going = HostVesselOf(vessel);
    if (going == nullptr) return;
    const char* identity = HostVesselName(going);
    for (int j = 0; j < vesselRoster.count; ++j) {
        if (vesselRoster.names[j] != identity) continue;
        // No identity: the next reconciliation gives this position to whichever vessel is there, with
        // its own records or the defaults.
        vesselRoster.names[j] = nullptr;
        sequenceSlots[j] = DEFAULT_SEQUENCE_SLOT;
        annunciatorSlots[j] = DEFAULT_ANNUNCIATOR_SLOT;
        panelSlots[j] = DEFAULT_PANEL_SLOT;
        cueGaps[j] = CueGap{};
    }
}
