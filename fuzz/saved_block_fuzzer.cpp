// The module's block of a scenario (opcLoadState) over arbitrary text, as a pilot may have edited it, in a
// session of three listed vessels whose engines the host has left dark. Checks: the load fires no
// engine; every slot it gives records holds values in their ranges (a state the step knows, times 0 to
// 359999 s, levels 0 to 100 %, the cursor 0 to 4, one clock line, ABORTED at most 6 s old, T-0 the
// countdown's time left); and the first steps after it fire only a vessel whose run is a burn.
#include "core/pilot_actions.h"
#include "core/slot_tables.h"
#include "module_reset.h"
#include "shell/module_callbacks.h"

#include "host/host_driver.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

[[noreturn]] void Fault(const char* what, int slot)
{
    fprintf(stderr, "saved block: %s (slot %d)\n", what, slot);
    abort();
}

host::VesselDesc Ship(const char* name)
{
    host::VesselDesc desc;
    desc.name = name;
    desc.groups.push_back({THGROUP_MAIN, 2, 1000.0, 3000.0});
    desc.groups.push_back({THGROUP_HOVER, 1, 1000.0, 3000.0});
    desc.propellantMass = 1000.0;
    desc.dryMass = 1000.0;
    return desc;
}

bool Fires(host::Vessel* vessel)
{
    for (int group : {THGROUP_MAIN, THGROUP_HOVER}) {
        for (int k = 0; k < host::ThrusterCount(vessel, group); ++k) {
            if (host::ThrusterLevel(vessel, group, k) != 0.0) return true;
        }
    }
    return false;
}

bool InRange(double value, double maximum) { return value >= 0.0 && value <= maximum; }

void CheckSlot(int i)
{
    const SequenceSlot& s = sequenceSlots[i];
    const AnnunciatorSlot& a = annunciatorSlots[i];
    const PanelSlot& p = panelSlots[i];
    if (s.state != STATE_SETUP && s.state != STATE_COUNTDOWN && s.state != STATE_BURN) Fault("an unknown state", i);
    if (!InRange(s.coastTime, MAX_TIME_ENTRY) || !InRange(s.burnTime, MAX_TIME_ENTRY)) Fault("a time out of range", i);
    if (!InRange(s.mainThrust, MAX_THRUST_ENTRY) || !InRange(s.hoverThrust, MAX_THRUST_ENTRY)) Fault("a level out of range", i);
    if (p.cursor < 0 || p.cursor >= CURSOR_LINES) Fault("a cursor out of range", i);
    if (p.showCoast == p.showBurn) Fault("the clock shows both lines or none", i);
    // While the resume's times wait for the first step they are relative to it (0 here).
    if (a.abortLamp && !(a.abortStamp >= -ABORT_ANNUNCIATION_TIME && a.abortStamp <= 0.0)) Fault("ABORTED older than 6 s", i);
    if (s.state == STATE_COUNTDOWN && s.ignitionTime != s.coastTime) Fault("T-0 is not the countdown's time left", i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool loaded = false;
    if (!loaded) {
        opcDLLInit(nullptr);
        loaded = true;
    }
    host::Reset();
    ResetModuleState();
    host::Scenario scenario = host::ScenarioOf({Ship("Rider-1"), Ship("Rider 2"), Ship("R%3B")});
    // The block as the host's reader hands it out, after BEGIN_RiderMFD.
    const std::string text(reinterpret_cast<const char*>(data), size);
    host::ScenarioReader reader(text);
    host::StartSession(scenario);
    opcLoadState(reader.Handle());
    for (int i = 0; i < host::VesselCount(); ++i) {
        if (Fires(host::VesselAt(i))) Fault("the load fired an engine", i);
    }
    if (!notYetDrawn) {
        for (int i = 0; i < vesselRoster.count; ++i) CheckSlot(i);
    }
    for (int k = 0; k < 4; ++k) {
        host::Step(0.5);
        for (int i = 0; i < host::VesselCount() && i < MAX_VESSELS; ++i) {
            if (Fires(host::VesselAt(i)) && sequenceSlots[i].state != STATE_BURN) Fault("an engine fires with no burn", i);
        }
    }
    host::EndSession();
    return 0;
}
