/*
 * Turns a played session into the text of a scenario file. RecordedScenario builds one toml++
 * table for the run's settings, sends each vessel through Vessel and each action through
 * ActionTable, adds an expectation per finish entry and streams the whole tree as text. The
 * helpers share no state: each returns a finished table by value. Values that equal the implied
 * case, such as an open display or a left click, are mostly left out.
 */
#include "recorder.h"

#include "key_names.h"

#include <toml++/toml.h>

#include <sstream>

namespace {

toml::table Group(const host::GroupDesc& g) {
    // Inline tables print as { ... } on one line, so a group stays within its vessel's entry
    // instead of opening a section of its own.
    toml::table t{{"count", g.count}, {"thrust", g.maxThrust}, {"isp", g.isp}};
    t.is_inline(true);
    return t;
}

toml::table Vessel(const host::VesselDesc& v, bool focus) {
    toml::table t{{"name", v.name}, {"dry_mass", v.dryMass}, {"propellant", v.propellantMass}, {"efficiency", v.efficiency}};
    if (focus) t.insert("focus", true);
    toml::array others;
    // Main, hover and retro groups become keys of the vessel itself. Any other group goes into the
    // "groups" array and carries its number as "id", since no key names it there.
    for (const host::GroupDesc& g : v.groups) {
        std::string name = GroupName(g.group);
        if (name == "main" || name == "hover" || name == "retro") {
            t.insert(name, Group(g));
        } else {
            toml::table o = Group(g);
            o.insert("id", g.group);
            others.push_back(o);
        }
    }
    if (!others.empty()) t.insert("groups", others);
    return t;
}

// Takes the table by value and marks the copy, so a temporary can be built and passed in one
// expression.
toml::table Inline(toml::table t) {
    t.is_inline(true);
    return t;
}

// One action as a table: its time "t" plus a key that says its kind, for example t = 2.5 with
// cancel = true.
toml::table ActionTable(const ::Action& a) {
    toml::table t{{"t", a.t}};
    switch (a.kind) {
    case ActionKind::Key:
        // The six keys by their button labels, as a scenario is written by hand; others by code.
        if (KeyCodeFromName(KeyLabel(a.key)) == a.key) t.insert("key", KeyLabel(a.key));
        else t.insert("key", a.key);
        break;
    case ActionKind::Button:
        t.insert("button", a.button);
        // A press without the left-button bit is written as a right click; a left press gets no
        // "mouse" key.
        if (!(a.event & PANEL_MOUSE_LBDOWN)) t.insert("mouse", "right");
        break;
    case ActionKind::Type: t.insert("type", a.text); break;
    case ActionKind::Cancel: t.insert("cancel", true); break;
    case ActionKind::Focus: t.insert("focus", a.vessel); break;
    case ActionKind::Add: {
        // An added vessel is written without a focus mark; a change of focus is an action of its
        // own.
        toml::table v = Vessel(a.added.desc, false);
        v.is_inline(true);
        t.insert("add", v);
        // A negative index means no position was given, so the key is left out.
        if (a.index >= 0) t.insert("index", a.index);
        break;
    }
    case ActionKind::Remove: t.insert("remove", a.vessel); break;
    case ActionKind::Move: t.insert("move", Inline(toml::table{{"vessel", a.vessel}, {"to", a.index}})); break;
    case ActionKind::Replace: {
        toml::table v = Vessel(a.added.desc, false);
        v.is_inline(true);
        t.insert("replace", Inline(toml::table{{"vessel", a.vessel}, {"with", v}}));
        break;
    }
    case ActionKind::Cut:
    case ActionKind::Throttle: {
        toml::table c{{"vessel", a.vessel}};
        // The name is written only if it leads back to the same group number; otherwise the replay
        // would address another group.
        if (GroupFromName(GroupName(a.group)) == a.group) c.insert("group", GroupName(a.group));
        else c.insert("group", a.group);   // other groups by their number
        // Without "thruster" the action names the group as a whole; a negative number stands for
        // that.
        if (a.thruster >= 0) c.insert("thruster", a.thruster);
        if (a.kind == ActionKind::Throttle) c.insert("level", a.level);
        t.insert(a.kind == ActionKind::Cut ? "cut" : "throttle", Inline(c));
        break;
    }
    case ActionKind::StepLength: t.insert("step", a.stepLength); break;
    case ActionKind::Frame: t.insert("frame", a.text); break;
    case ActionKind::Session:
        t.insert("session", SessionChangeName(a.session));
        if (!a.display) t.insert("display", false);
        break;
    }
    return t;
}

}  // namespace

// The recorded end time serves twice: as the run's duration and as the time of each expectation,
// so these are checked on the state the run finishes in.
std::string RecordedScenario(const Scenario& s, const std::vector<::Action>& actions, double end,
                             const std::vector<RecordedEnd>& finish) {
    toml::table run{{"duration", end}, {"step", s.step}, {"refresh", s.refresh},
                    {"observe", s.observeEveryStep ? "step" : "refresh"}};
    // OrbiterSound and none as true and false, as ever; XRSound, alone or not, by name.
    if (s.sound == SoundChoice::XRSound) run.insert("sound", "xrsound");
    else if (s.sound == SoundChoice::Both) run.insert("sound", "both");
    else run.insert("sound", s.sound == SoundChoice::OrbiterSound);
    run.insert("display", toml::array{s.width, s.height});
    if (!s.module.empty()) run.insert("module", s.module);
    if (!s.events.empty()) run.insert("events", s.events);
    toml::array vessels;
    for (const VesselDef& v : s.vessels) vessels.push_back(Vessel(v.desc, v.focus));
    toml::array at;
    for (const ::Action& a : actions) at.push_back(ActionTable(a));
    toml::array expect;
    for (const RecordedEnd& e : finish) {
        toml::table x{{"t", end}, {"vessel", e.vessel},
                      {"propellant", Inline(toml::table{{"value", e.propellant}, {"tolerance", 1e-6}})}};
        // The page state is expected only of the focus vessel, and only if one was recorded; other
        // vessels are checked by propellant alone.
        if (e.focus && !e.state.empty()) x.insert("state", e.state);
        expect.push_back(x);
    }
    toml::table root{{"run", run}, {"vessel", vessels}};
    // Empty lists are dropped, so a session without actions has no "at" key.
    if (!at.empty()) root.insert("at", at);
    if (!expect.empty()) root.insert("expect", expect);
    std::ostringstream out;
    // The first line starts with #, a TOML comment, so the text still parses as a scenario.
    out << "# Recorded by rider-sim play --record. Replay: rider-sim run FILE\n" << root << "\n";
    return out.str();
}
