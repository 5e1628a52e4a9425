// The host's vessel: built once from its description; thruster and propellant handles point into it.
#include "world.h"

#include <cstring>

namespace host {

namespace {

ThrusterGroup* FindOrAddGroup(std::vector<ThrusterGroup>& groups, int type) {
    for (ThrusterGroup& g : groups)
        if (g.type == type) return &g;
    groups.push_back(ThrusterGroup{type, {}});
    return &groups.back();
}

}  // namespace

Vessel::Vessel(const VesselDesc& desc, char* nameBuffer, size_t capacity) : name(nameBuffer), nameCapacity(capacity) {
    std::memcpy(name, desc.name.c_str(), desc.name.size() + 1);

    // Two descriptions of the same group add up to one group.
    for (const GroupDesc& gs : desc.groups) {
        ThrusterGroup* g = FindOrAddGroup(groups, gs.group);
        for (int k = 0; k < gs.count; ++k) {
            Thruster t;
            t.maxThrust = gs.maxThrust;
            t.isp = gs.isp;
            g->thrusters.push_back(t);
        }
    }
    // Only now that no vector grows any more are the back references and indices final.
    for (ThrusterGroup& g : groups)
        for (size_t k = 0; k < g.thrusters.size(); ++k) {
            g.thrusters[k].owner = this;
            g.thrusters[k].group = g.type;
            g.thrusters[k].index = static_cast<int>(k);
        }
    propellant.owner = this;
    propellant.mass = desc.propellantMass > 0.0 ? desc.propellantMass : 0.0;
    propellant.efficiency = desc.efficiency;
    dryMass = desc.dryMass > 0.0 ? desc.dryMass : 0.0;
}

Vessel::~Vessel() = default;

const ThrusterGroup* Vessel::Group(int type) const {
    for (const ThrusterGroup& g : groups)
        if (g.type == type) return &g;
    return nullptr;
}

Thruster* Vessel::ThrusterAt(int type, int k) const {
    const ThrusterGroup* g = Group(type);
    if (!g || k < 0 || k >= static_cast<int>(g->thrusters.size())) return nullptr;
    return const_cast<Thruster*>(&g->thrusters[k]);
}

bool Vessel::Owns(const void* thruster) const {
    if (!thruster) return false;
    for (const ThrusterGroup& g : groups)
        for (const Thruster& t : g.thrusters)
            if (&t == thruster) return true;
    return false;
}

}  // namespace host
