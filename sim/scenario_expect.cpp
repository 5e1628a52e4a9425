// [[expect]]: what is checked at a time t, each check by its own keys.
#include "scenario_toml.h"

#include "text_case.h"

namespace {

void ReadLevel(const toml::node& n, Expectation* e) {
    const toml::table& l = Table(n, "level");
    OnlyKeys(l, {"group", "thruster", "value", "tolerance"}, "level");
    if (!l.get("value")) Fail(n, "level needs a value");
    // 0 is a level worth checking, so a flag and not the value tells that a level was given.
    e->hasLevel = true;
    // Without a group this gives the main group, as for cut and throttle.
    e->group = ThrusterGroup(l, "level");
    if (auto k = l.get("thruster")) e->thruster = Integer(*k, "thruster", 0, 63);
    e->level = NumberIn(*l.get("value"), "value", 0.0, 1.0);
    if (auto k = l.get("tolerance")) e->tolerance = NumberIn(*k, "tolerance", 0.0, 1.0);
}

// lamp with lit, state, clock, figure with text: what the page shows.
void ReadPage(const toml::table& t, Expectation* e) {
    // An empty lamp, state or figure means "not checked" to ChecksNothing and CheckTimeline. A
    // word outside the list also comes back empty from OneOf, so it must fail here or the check
    // would silently vanish.
    if (auto n = t.get("lamp")) {
        e->lamp = OneOf(Text(*n, "lamp"), {"SETUP", "RUN", "ABORTED", "IGNITION"});
        if (e->lamp.empty()) Fail(*n, "lamp must be SETUP, RUN, ABORTED or IGNITION");
        if (!t.get("lit")) Fail(*n, "lamp needs lit = true or false");
        e->lit = Flag(*t.get("lit"), "lit");
    } else if (auto l = t.get("lit")) {
        // Reached only without a lamp: lit by itself says nothing about which lamp is meant.
        Fail(*l, "lit goes with lamp");
    }
    if (auto n = t.get("state")) {
        e->state = OneOf(Text(*n, "state"), {"setup", "countdown", "burn"});
        if (e->state.empty()) Fail(*n, "state must be setup, countdown or burn");
    }
    // Taken as written, with no check of its form.
    if (auto n = t.get("clock")) e->clock = Text(*n, "clock");
    if (auto n = t.get("figure")) {
        e->figure = OneOf(Text(*n, "figure"), {"main thrust", "main fuel", "hover thrust", "hover fuel"});
        if (e->figure.empty()) Fail(*n, "figure must be main thrust, main fuel, hover thrust or hover fuel");
        // figure and text come as a pair, and ChecksNothing looks at figure alone.
        if (!t.get("text")) Fail(*n, "figure needs the text it should show");
        e->figureText = Text(*t.get("text"), "text");
    } else if (auto x = t.get("text")) {
        Fail(*x, "text goes with figure");
    }
}

void ReadSound(const toml::table& t, Expectation* e) {
    if (auto n = t.get("played")) e->played = Text(*n, "played");
    // 0 is a check of its own, that nothing was played; a negative count stands for "not given" in
    // the tests below and in ChecksNothing.
    if (auto n = t.get("plays")) e->plays = Integer(*n, "plays", 0, 1000000);
    // The window cannot start after the check itself, so e->t must be set before this is called.
    // For a check at t = 30, since may be 0 to 30.
    if (auto n = t.get("since")) e->since = NumberIn(*n, "since", 0.0, e->t);
    // Comes after the reads above because it tests what they stored.
    if (t.get("since") && e->played.empty() && e->plays < 0) Fail(*t.get("since"), "since goes with played or plays");
}

// Takes two forms: a bare number, which leaves the tolerance at the default of Expectation, or a
// table with value and an optional tolerance.
void ReadPropellant(const toml::node& n, Expectation* e) {
    e->hasPropellant = true;
    // Anything but a table is treated as the short form, so a text or a list fails in NumberIn as
    // not being a number.
    if (!n.is_table()) {
        e->propellant = NumberIn(n, "propellant", 0.0, 1e12);
        return;
    }
    const toml::table& p = *n.as_table();
    OnlyKeys(p, {"value", "tolerance"}, "propellant");
    if (!p.get("value")) Fail(n, "propellant needs a value");
    e->propellant = NumberIn(*p.get("value"), "propellant", 0.0, 1e12);
    if (auto k = p.get("tolerance")) e->propellantTolerance = NumberIn(*k, "tolerance", 0.0, 1e12);
}

// vessel and since only narrow a check and do not count as one. A new kind of check must be added
// here, or a table holding nothing else would be refused.
bool ChecksNothing(const Expectation& e) {
    return !e.hasLevel && e.lamp.empty() && e.state.empty() && e.clock.empty() && e.figure.empty() &&
           e.played.empty() && e.plays < 0 && e.inputBox.empty() && !e.hasPropellant;
}

}  // namespace

void ReadExpectTable(const toml::table& t, Scenario* s) {
    OnlyKeys(t, {"t", "vessel", "level", "lamp", "lit", "state", "clock", "figure", "text", "played", "plays",
                 "since", "input_box", "propellant"}, "[[expect]]");
    Expectation e;
    e.line = Line(t);
    auto tn = t.get("t");
    if (!tn) Fail(t, "[[expect]] needs a time t");
    // Set before ReadSound runs, which bounds since by it.
    e.t = NumberIn(*tn, "t", 0.0, s->duration);
    if (auto n = t.get("vessel")) e.vessel = Text(*n, "vessel");
    if (auto n = t.get("level")) ReadLevel(*n, &e);
    ReadPage(t, &e);
    ReadSound(t, &e);
    if (auto n = t.get("input_box")) {
        e.inputBox = Text(*n, "input_box");
        // Any text may be expected here, so OneOf does not fit: "None" and "NONE" are stored as
        // "none", other texts keep their case.
        if (SameIgnoringCase(e.inputBox, "none")) e.inputBox = "none";
    }
    if (auto n = t.get("propellant")) ReadPropellant(*n, &e);
    // Only now have all the readers filled in e, so only now can an empty check be told.
    if (ChecksNothing(e)) Fail(t, "[[expect]] checks nothing");
    s->expectations.push_back(e);
}
