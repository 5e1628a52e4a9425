// VESSEL, the module's view of a host vessel. Every VESSEL the host hands out is a host::Vessel.
// Handles that do not belong to the vessel are ignored rather than followed.
#include "world.h"

using host::Thruster;
using host::Vessel;

namespace {

// The cast is unchecked: a VESSEL that is not a host::Vessel would be undefined behaviour here.
const Vessel& Self(const VESSEL* v) { return *static_cast<const Vessel*>(v); }

// Owns only compares addresses, so the handle is cast after it has matched a thruster of this
// vessel. Another vessel's thruster gives null, which setters ignore and getters answer with 0.
Thruster* OwnThruster(const VESSEL* v, THRUSTER_HANDLE th) {
    return Self(v).Owns(th) ? static_cast<Thruster*>(th) : nullptr;
}

}  // namespace

char* VESSEL::GetName() const { return Self(this).name; }

DWORD VESSEL::GetGroupThrusterCount(THGROUP_TYPE thgt) const {
    return static_cast<DWORD>(host::ThrusterCount(&Self(this), thgt));
}

THRUSTER_HANDLE VESSEL::GetGroupThruster(THGROUP_TYPE thgt, DWORD idx) const {
    // A larger DWORD would not fit an int and could turn negative; ThrusterAt checks the remaining
    // range.
    if (idx > 0x7fffffffu) return nullptr;
    return Self(this).ThrusterAt(thgt, static_cast<int>(idx));
}

void VESSEL::SetThrusterLevel(THRUSTER_HANDLE th, double level) const {
    Thruster* t = OwnThruster(this, th);
    if (!t) return;
    host::StoreLevel(*t, level);
    host::HostEvent e = host::NewEvent(host::HostEvent::ThrusterSetByModule);
    e.vessel = t->owner;
    e.group = t->group;
    e.index = t->index;
    // Read back after StoreLevel, so the event carries the level actually stored.
    e.level = t->level;
    host::Report(e);
}

double VESSEL::GetThrusterLevel(THRUSTER_HANDLE th) const {
    const Thruster* t = OwnThruster(this, th);
    return t ? t->level : 0.0;
}

double VESSEL::GetThrusterMax(THRUSTER_HANDLE th) const {
    const Thruster* t = OwnThruster(this, th);
    return t ? t->maxThrust : 0.0;
}

double VESSEL::GetThrusterIsp(THRUSTER_HANDLE th) const {
    const Thruster* t = OwnThruster(this, th);
    return t ? t->isp : 0.0;
}

// The handle is the address of the vessel's single tank, as oapiGetPropellantHandle gives it out
// for index 0.
double VESSEL::GetPropellantEfficiency(PROPELLANT_HANDLE ph) const {
    const Vessel& v = Self(this);
    return ph == &v.propellant ? v.propellant.efficiency : 0.0;
}
