// A vessel's state as the driver reads and changes it.
#include "world.h"

namespace host {

// Hands out the store's own buffer, not a copy: once the vessel is freed, a later one may get the
// same address.
const char* NameOf(const Vessel* vessel) { return vessel ? vessel->name : nullptr; }

int ThrusterCount(const Vessel* vessel, int group) {
    const ThrusterGroup* g = vessel ? vessel->Group(group) : nullptr;
    return g ? static_cast<int>(g->thrusters.size()) : 0;
}

double ThrusterLevel(const Vessel* vessel, int group, int k) {
    const Thruster* t = vessel ? vessel->ThrusterAt(group, k) : nullptr;
    // 0.0 stands for a missing thruster as well as one that is off.
    return t ? t->level : 0.0;
}

void SetThrusterLevelAsPilot(Vessel* vessel, int group, int k, double level) {
    Thruster* t = vessel ? vessel->ThrusterAt(group, k) : nullptr;
    // Goes through StoreLevel so that litThrusters and levelStores keep in step: 1.7 stored over 0
    // becomes 1.0 and adds one lit thruster.
    if (t) StoreLevel(*t, level);
}

double PropellantMass(const Vessel* vessel) { return vessel ? vessel->propellant.mass : 0.0; }

double TotalMass(const Vessel* vessel) {
    return vessel ? vessel->dryMass + vessel->propellant.mass : 0.0;
}

double DeltaV(const Vessel* vessel) { return vessel ? vessel->deltaV : 0.0; }

double ThrustImpulse(const Vessel* vessel) { return vessel ? vessel->impulse : 0.0; }

// Storing an unchanged level counts too.
uint64_t LevelStores(const Vessel* vessel) { return vessel ? vessel->levelStores : 0; }

}  // namespace host
