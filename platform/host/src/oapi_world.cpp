// The host calls that read the vessel list, the focus and the time.
#include "world.h"

using host::TheWorld;
using host::Vessel;

namespace {

// The vessel behind a handle, or null when the handle is not one of the list's.
Vessel* FromHandle(OBJHANDLE h) {
    for (const auto& v : TheWorld().vessels)
        if (static_cast<OBJHANDLE>(v.get()) == h) return v.get();
    return nullptr;
}

}  // namespace

DWORD oapiGetVesselCount() { return static_cast<DWORD>(TheWorld().vessels.size()); }

OBJHANDLE oapiGetVesselByIndex(int index) { return host::HandleOf(host::VesselAt(index)); }

VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel) { return FromHandle(hVessel); }

VESSEL* oapiGetFocusInterface() { return TheWorld().focus; }

OBJHANDLE oapiGetFocusObject() { return TheWorld().focus; }

PROPELLANT_HANDLE oapiGetPropellantHandle(OBJHANDLE hVessel, DWORD idx) {
    Vessel* v = FromHandle(hVessel);
    return v && idx == 0 ? &v->propellant : nullptr;
}

double oapiGetSimTime() { return TheWorld().simTime; }
