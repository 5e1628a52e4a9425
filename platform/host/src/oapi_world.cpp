// The host calls that read the vessel list, the focus and the time, and find a vessel by its name.
#include "world.h"

#include <cstring>

using host::TheWorld;
using host::Vessel;

namespace {

// The vessel behind a handle, or null when the handle is not one of the list's. The handle is only
// compared, never followed, so a stale or foreign one is safe.
Vessel* FromHandle(OBJHANDLE h) {
    host::World& w = TheWorld();
    if (w.lookupHint < w.vessels.size() && static_cast<OBJHANDLE>(w.vessels[w.lookupHint].get()) == h)
        return w.vessels[w.lookupHint].get();
    for (size_t i = 0; i < w.vessels.size(); ++i)
        if (static_cast<OBJHANDLE>(w.vessels[i].get()) == h) {
            w.lookupHint = i;
            return w.vessels[i].get();
        }
    return nullptr;
}

}  // namespace

DWORD oapiGetVesselCount() { return static_cast<DWORD>(TheWorld().vessels.size()); }

OBJHANDLE oapiGetVesselByIndex(int index) {
    host::World& w = TheWorld();
    if (index < 0 || static_cast<size_t>(index) >= w.vessels.size()) return nullptr;
    w.lookupHint = static_cast<size_t>(index);
    return host::HandleOf(w.vessels[static_cast<size_t>(index)].get());
}

VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel) { return FromHandle(hVessel); }

VESSEL* oapiGetFocusInterface() { return TheWorld().focus; }

OBJHANDLE oapiGetFocusObject() { return TheWorld().focus; }

PROPELLANT_HANDLE oapiGetPropellantHandle(OBJHANDLE hVessel, DWORD idx) {
    Vessel* v = FromHandle(hVessel);
    return v && idx == 0 ? &v->propellant : nullptr;
}

double oapiGetSimTime() { return TheWorld().simTime; }

OBJHANDLE oapiGetVesselByName(char* name) {
    if (!name) return nullptr;
    for (const host::VesselPtr& v : TheWorld().vessels)
        if (std::strcmp(v->name, name) == 0) return host::HandleOf(v.get());
    return nullptr;
}
