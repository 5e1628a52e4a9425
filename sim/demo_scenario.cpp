#include "demo_scenario.h"

#include "ui/controls.h"

namespace {

Action At(double t, ActionKind kind) {
    Action a;
    a.t = t;
    a.kind = kind;
    return a;
}

Action Key(double t, int code) {
    Action a = At(t, ActionKind::Key);
    a.key = code;
    return a;
}

Action Type(double t, const char* text) {
    Action a = At(t, ActionKind::Type);
    a.text = text;
    return a;
}

}  // namespace

Scenario DemoScenario() {
    Scenario s;
    s.file = "built-in demo";
    s.duration = 30.0;
    VesselDef v;
    v.focus = true;
    v.desc.name = "Rider-1";
    v.desc.groups = {
        {THGROUP_MAIN, 2, 60000.0, 3200.0},    // two main thrusters, N and m/s each
        {THGROUP_HOVER, 4, 15000.0, 3200.0},   // four hover thrusters
    };
    v.desc.propellantMass = 4000.0;   // kg in the tank
    v.desc.efficiency = 1.0;
    v.desc.dryMass = 12000.0;         // kg
    s.vessels.push_back(v);
    // The cursor starts on COAST. Coast 10 s, burn 5 s, main at 80 %, then R/S: T-0 at 15 s.
    s.actions = {
        Key(1.0, KEY_INPUT_VALUE), Type(1.5, "10"),
        Key(2.0, KEY_NEXT_LINE), Key(2.5, KEY_INPUT_VALUE), Type(3.0, "5"),
        Key(3.5, KEY_NEXT_LINE), Key(4.0, KEY_INPUT_VALUE), Type(4.5, "80"),
        Key(5.0, KEY_RUN_STOP),
    };
    return s;
}
