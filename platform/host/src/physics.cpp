// Time and the vessels' engines: what one simulation step does after the modules have run.
#include "world.h"

#include <cmath>

namespace host {

void PreStepModules(double simt, double simdt, double mjd);   // modules.cpp

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;

struct Demand {
    double force = 0.0;   // N
    double flow = 0.0;    // kg/s
};

// What the thrusters ask for at their levels. A thruster whose effective exhaust velocity is not
// positive can produce no thrust (it would need unlimited propellant).
Demand DemandOf(const Vessel& v) {
    Demand d;
    const double efficiency = v.propellant.efficiency;
    for (const ThrusterGroup& g : v.groups)
        for (const Thruster& t : g.thrusters) {
            const double force = t.maxThrust * t.level;
            const double exhaust = t.isp * efficiency;
            if (!(force > 0.0) || !(exhaust > 0.0)) continue;
            d.force += force;
            d.flow += force / exhaust;
        }
    return d;
}

// The demand at the vessel's current levels, worked out again only after a level was stored.
Demand CurrentDemand(Vessel& v) {
    if (v.demandStores != v.levelStores) {
        const Demand d = DemandOf(v);
        v.demandForce = d.force;
        v.demandFlow = d.flow;
        v.demandStores = v.levelStores;
    }
    return Demand{v.demandForce, v.demandFlow};
}

// Fires the vessel's thrusters for dt: the tank empties at most, the last bit of propellant gives a
// correspondingly shorter burn, and a dry tank gives no thrust while the levels stay as set.
void Burn(Vessel& v, double dt) {
    const Demand d = CurrentDemand(v);
    double& tank = v.propellant.mass;
    if (!(d.flow > 0.0) || !(tank > 0.0) || !(dt > 0.0)) return;
    double burnTime = dt;
    double used = d.flow * dt;
    if (used >= tank) {
        used = tank;
        burnTime = tank / d.flow;
    }
    const double startMass = v.dryMass + tank;
    const double midMass = startMass - 0.5 * used;   // the mass over the step, to second order
    if (midMass > 0.0) v.deltaV += d.force / midMass * burnTime;
    v.impulse += d.force * burnTime;
    tank = used == tank ? 0.0 : tank - used;
}

}  // namespace

double SimTime() { return TheWorld().simTime; }

void SetSimTime(double t) {
    if (std::isfinite(t)) TheWorld().simTime = t;
}

void Step(double dt) {
    if (!std::isfinite(dt) || dt < 0.0) return;   // time never runs backwards
    World& w = TheWorld();
    const double t = w.simTime;
    PreStepModules(t, dt, w.mjdAtZero + t / SECONDS_PER_DAY);
    // A vessel with no thruster lit has nothing to burn.
    for (const auto& v : w.vessels)
        if (v->litThrusters > 0) Burn(*v, dt);
    w.simTime = t + dt;
}

}  // namespace host
