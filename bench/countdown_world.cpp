/*
 * Builds a frozen world by writing the module's tables directly instead of pressing keys.
 * BuildCountdownWorld clears host and module, adds the vessels, and only then initialises the
 * slots and fills in events and countdowns.
 */
#include "countdown_world.h"

#include "core/slot_tables.h"
#include "core/vessel_slots.h"
#include "host/host_driver.h"

#include <stdio.h>
#include <string.h>

namespace bench {

namespace {

host::VesselSpec SpecFor(int vessel)
{
    host::VesselSpec desc;
    char name[32];
    snprintf(name, sizeof name, "Rider-%02d", vessel);
    desc.name = name;
    desc.groups = {{THGROUP_MAIN, 2, 200000.0, 3200.0}, {THGROUP_HOVER, 4, 50000.0, 3000.0}};
    desc.propellantMass = 10000.0;
    desc.dryMass = 5000.0;
    return desc;
}

void FillEvents(int events)
{
    soundEventTable.count = events;
    for (int k = 0; k < events; ++k) {
        SoundEvent& event = soundEventTable.events[k];
        // Times are remaining coast, which counts down, so a window starts at the larger number
        // and ends at the smaller.
        event.windowEnd = EVENT_SPACING * k + 2.0;
        event.windowStart = EVENT_SPACING * k + 6.0;
        event.channel = k % 2;
        snprintf(event.fileName, sizeof event.fileName, "Sound\\Rozez_UZA\\cue%02d.wav", k);
    }
}

}  // namespace

double RemainingBetweenWindows(int vessel, int events)
{
    // With 10 events there are 9 gaps: vessel 3 gets 39 s, between [32, 36] and [42, 46], and
    // vessel 9 wraps to 9 s. One event or none gives every vessel 9 s.
    int gaps = events > 1 ? events - 1 : 1;
    return EVENT_SPACING * (vessel % gaps) + 9.0;
}

void BuildCountdownWorld(int vessels, int events)
{
    host::Reset();
    ResetModuleState();
    for (int i = 0; i < vessels; ++i) host::AddVessel(SpecFor(i));
    host::SetSimTime(WORLD_TIME);

    InitVesselSlots();
    notYetDrawn = 0;
    lastBlinkToggle = WORLD_TIME;   // time stands still: the blink never toggles
    FillEvents(events);

    // Vessels past MAX_VESSELS stay in the host's list without a countdown.
    for (int i = 0; i < vessels && i < MAX_VESSELS; ++i) {
        double remaining = RemainingBetweenWindows(i, events);
        sequenceSlots[i].state = STATE_COUNTDOWN;
        sequenceSlots[i].coastTime = remaining;
        sequenceSlots[i].burnTime = 5.0;
        sequenceSlots[i].ignitionTime = WORLD_TIME + remaining;
    }
}

}  // namespace bench
