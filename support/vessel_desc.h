// Vessels for the host stand-in, written one way: a name, the thruster groups, the tank and the dry mass;
// and the ship that the page tests, the golden pages and the Windows pages fly.
#pragma once

#include "host/host_driver.h"

#include <string>

namespace rider_test {

// A thruster group's thrusters: how many, each with its maximum thrust and specific impulse.
struct Engines {
    int count;          // thrusters in the group
    double maxThrust;   // N, per thruster
    double isp;         // m/s, per thruster
};

// A vessel with a main group only: propellant kg in its one tank, dry kg without it.
inline host::VesselDesc VesselDescOf(const std::string& name, Engines main, double propellant, double dry,
                                     double efficiency = 1.0)
{
    host::VesselDesc desc;
    desc.name = name;
    desc.groups = {{THGROUP_MAIN, main.count, main.maxThrust, main.isp}};
    desc.propellantMass = propellant;
    desc.efficiency = efficiency;
    desc.dryMass = dry;
    return desc;
}

// A vessel with a main and a hover group (a group of no thrusters is still a group of the vessel).
inline host::VesselDesc VesselDescOf(const std::string& name, Engines main, Engines hover, double propellant,
                                     double dry)
{
    host::VesselDesc desc = VesselDescOf(name, main, propellant, dry);
    desc.groups.push_back({THGROUP_HOVER, hover.count, hover.maxThrust, hover.isp});
    return desc;
}

// The usual ship: 2 main thrusters of 100 kN at 3000 m/s, 4 hover thrusters of 20 kN at 2500 m/s, 5 t of
// propellant, 10 t dry.
inline host::VesselDesc Ship(const std::string& name = "Rider-1")
{
    return VesselDescOf(name, {2, 100000.0, 3000.0}, {4, 20000.0, 2500.0}, 5000.0, 10000.0);
}

}  // namespace rider_test
