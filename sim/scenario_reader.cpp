#include "scenario_reader.h"

#include "key_names.h"
#include "text_case.h"

#include <toml++/toml.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <sstream>

namespace {

struct ScenarioFault {
    int line;
    std::string message;
};

[[noreturn]] void Fail(int line, const std::string& message) { throw ScenarioFault{line, message}; }
[[noreturn]] void Fail(const toml::node& node, const std::string& message) {
    Fail(static_cast<int>(node.source().begin.line), message);
}

std::string Shown(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

void OnlyKeys(const toml::table& table, std::initializer_list<const char*> keys, const std::string& where) {
    for (auto&& entry : table) {
        const std::string_view name = entry.first.str();
        bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return name == k; });
        if (!known) Fail(entry.second, "unknown key '" + std::string(name) + "' in " + where);
    }
}

double Number(const toml::node& node, const std::string& what) {
    if (auto i = node.as_integer()) return static_cast<double>(i->get());
    if (auto f = node.as_floating_point()) {
        if (!std::isfinite(f->get())) Fail(node, what + " must be a finite number");
        return f->get();
    }
    Fail(node, what + " must be a number");
}

double NumberIn(const toml::node& node, const std::string& what, double lo, double hi) {
    double v = Number(node, what);
    if (v < lo || v > hi) Fail(node, what + " " + Shown(v) + " is outside " + Shown(lo) + " to " + Shown(hi));
    return v;
}

int Integer(const toml::node& node, const std::string& what, int lo, int hi) {
    auto i = node.as_integer();
    if (!i) Fail(node, what + " must be a whole number");
    if (i->get() < lo || i->get() > hi)
        Fail(node, what + " " + std::to_string(i->get()) + " is outside " + std::to_string(lo) + " to " +
                       std::to_string(hi));
    return static_cast<int>(i->get());
}

std::string Text(const toml::node& node, const std::string& what) {
    auto s = node.as_string();
    if (!s) Fail(node, what + " must be a text in quotes");
    return s->get();
}

bool Flag(const toml::node& node, const std::string& what) {
    auto b = node.as_boolean();
    if (!b) Fail(node, what + " must be true or false");
    return b->get();
}

const toml::table& Table(const toml::node& node, const std::string& what) {
    auto t = node.as_table();
    if (!t) Fail(node, what + " must be a table");
    return *t;
}

int Line(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// The one of names that text spells in any letter case, or "" when none does: named values are
// matched in any letter case, and the reader keeps the spelling given here.
std::string OneOf(const std::string& text, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (SameIgnoringCase(text, name)) return name;
    return "";
}

// "a folder", "a FIFO (named pipe)", ...: what a file that is not a regular file is.
std::string FileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

class Reader {
public:
    Reader(const toml::table& root, Scenario* s) : root_(root), s_(s) {}
    void Read();

private:
    void ReadRun(const toml::table& run);
    VesselDef ReadVessel(const toml::table& t, const std::string& where);
    host::GroupDesc ReadGroup(const toml::node& node, int group, const std::string& where);
    void ReadAction(const toml::table& t);
    void ReadActionValue(const std::string& key, const toml::node& node, const toml::table& t, Action* a);
    void ReadExpectation(const toml::table& t);
    std::string Resolve(const std::string& path) const;

    const toml::table& root_;
    Scenario* s_;
};

std::string Reader::Resolve(const std::string& path) const {
    if (path.empty() || path[0] == '/') return path;
    return s_->directory + "/" + path;
}

void Reader::ReadRun(const toml::table& run) {
    OnlyKeys(run, {"duration", "step", "steps_per_second", "refresh", "display", "module", "events", "sound",
                   "observe"}, "[run]");
    if (auto n = run.get("duration")) s_->duration = NumberIn(*n, "duration", 1e-6, 1e7);
    if (auto n = run.get("step")) s_->step = NumberIn(*n, "step", 1e-6, 10.0);
    if (auto n = run.get("steps_per_second")) s_->step = 1.0 / NumberIn(*n, "steps_per_second", 0.1, 1e6);
    if (run.get("step") && run.get("steps_per_second"))
        Fail(*run.get("steps_per_second"), "give either step or steps_per_second, not both");
    if (auto n = run.get("refresh")) s_->refresh = NumberIn(*n, "refresh", 1e-3, 1e6);
    if (auto n = run.get("display")) {
        auto a = n->as_array();
        if (!a || a->size() != 2) Fail(*n, "display must be [width, height] in pixels");
        s_->width = Integer(*a->get(0), "display width", 100, 4096);
        s_->height = Integer(*a->get(1), "display height", 100, 4096);
    }
    if (auto n = run.get("module")) s_->module = Resolve(Text(*n, "module"));
    if (auto n = run.get("events")) {
        std::string e = Text(*n, "events");
        s_->events = SameIgnoringCase(e, "none") ? "none" : Resolve(e);
        // A file that is missing is found when the run is made; one that is there but is no file is an
        // error of the scenario (a FIFO would block the module's read, a folder reads as nothing).
        struct stat info;
        if (s_->events != "none" && stat(s_->events.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            Fail(*n, "events " + e + " is " + FileKind(info.st_mode) + ", not an events file");
    }
    if (auto n = run.get("sound")) s_->sound = Flag(*n, "sound");
    if (auto n = run.get("observe")) {
        std::string o = OneOf(Text(*n, "observe"), {"step", "refresh"});
        if (o.empty()) Fail(*n, "observe must be \"step\" or \"refresh\"");
        s_->observeEveryStep = o == "step";
    }
    if (s_->duration / s_->step > 2e9) Fail(run, "the run would take more than 2e9 steps");
}

host::GroupDesc Reader::ReadGroup(const toml::node& node, int group, const std::string& where) {
    const toml::table& t = Table(node, where);
    OnlyKeys(t, {"id", "count", "thrust", "isp"}, where);
    host::GroupDesc g;
    g.group = group;
    if (auto n = t.get("id")) g.group = Integer(*n, "group id", 0, 255);
    if (auto n = t.get("count")) g.count = Integer(*n, "thruster count", 0, 64);
    if (auto n = t.get("thrust")) g.maxThrust = NumberIn(*n, "thrust", 0.0, 1e12);
    if (auto n = t.get("isp")) g.isp = NumberIn(*n, "isp", 0.0, 1e9);
    return g;
}

VesselDef Reader::ReadVessel(const toml::table& t, const std::string& where) {
    OnlyKeys(t, {"name", "focus", "dry_mass", "propellant", "efficiency", "main", "hover", "retro", "groups"},
             where);
    VesselDef v;
    v.line = Line(t);
    auto name = t.get("name");
    if (!name) Fail(t, where + " needs a name");
    v.desc.name = Text(*name, "name");
    if (v.desc.name.empty()) Fail(*name, "a vessel's name must not be empty");
    if (auto n = t.get("focus")) v.focus = Flag(*n, "focus");
    if (auto n = t.get("dry_mass")) v.desc.dryMass = NumberIn(*n, "dry_mass", 0.0, 1e12);
    if (auto n = t.get("propellant")) v.desc.propellantMass = NumberIn(*n, "propellant", 0.0, 1e12);
    if (auto n = t.get("efficiency")) v.desc.efficiency = NumberIn(*n, "efficiency", 0.0, 1e3);
    if (auto n = t.get("main")) v.desc.groups.push_back(ReadGroup(*n, THGROUP_MAIN, "main"));
    if (auto n = t.get("hover")) v.desc.groups.push_back(ReadGroup(*n, THGROUP_HOVER, "hover"));
    if (auto n = t.get("retro")) v.desc.groups.push_back(ReadGroup(*n, THGROUP_RETRO, "retro"));
    if (auto n = t.get("groups")) {
        auto a = n->as_array();
        if (!a) Fail(*n, "groups must be a list of tables");
        for (auto&& g : *a) {
            if (!g.as_table() || !g.as_table()->get("id")) Fail(g, "each of groups needs an id");
            v.desc.groups.push_back(ReadGroup(g, 0, "groups"));
        }
    }
    if (v.desc.dryMass + v.desc.propellantMass <= 0.0) Fail(t, "vessel '" + v.desc.name + "' has no mass");
    return v;
}

const char* const ACTION_KEYS[] = {"key", "button", "type", "cancel", "focus", "add", "remove",
                                   "move", "replace", "cut", "throttle", "step", "frame"};

void Reader::ReadAction(const toml::table& t) {
    OnlyKeys(t, {"t", "key", "button", "mouse", "type", "cancel", "focus", "add", "index", "remove", "move",
                 "replace", "cut", "throttle", "step", "frame"}, "[[at]]");
    Action a;
    a.line = Line(t);
    auto tn = t.get("t");
    if (!tn) Fail(t, "[[at]] needs a time t");
    a.t = NumberIn(*tn, "t", 0.0, s_->duration);
    const toml::node* actionNode = nullptr;
    std::string actionKey;
    for (const char* k : ACTION_KEYS) {
        if (auto n = t.get(k)) {
            if (actionNode) Fail(*n, "one action per [[at]]: both " + actionKey + " and " + k);
            actionNode = n;
            actionKey = k;
        }
    }
    if (!actionNode) Fail(t, "[[at]] needs an action (key, button, type, cancel, focus, add, remove, move, "
                             "replace, cut, throttle, step or frame)");
    if (t.get("mouse") && actionKey != "button") Fail(*t.get("mouse"), "mouse goes with button");
    if (t.get("index") && actionKey != "add") Fail(*t.get("index"), "index goes with add");
    ReadActionValue(actionKey, *actionNode, t, &a);
    s_->actions.push_back(a);
}

int ThrusterGroup(const toml::table& t, const std::string& where) {
    auto g = t.get("group");
    if (!g) return THGROUP_MAIN;
    int group = g->is_integer() ? Integer(*g, "group", 0, 255) : GroupFromName(Text(*g, "group"));
    if (group < 0) Fail(*g, "unknown group '" + Text(*g, "group") + "' in " + where);
    return group;
}

void Reader::ReadActionValue(const std::string& key, const toml::node& n, const toml::table& t, Action* a) {
    if (key == "key") {
        a->kind = ActionKind::Key;
        a->key = n.is_integer() ? Integer(n, "key", 0, 255) : KeyCodeFromName(Text(n, "key"));
        if (a->key < 0) Fail(n, "unknown key '" + Text(n, "key") + "' (R/S, Nxt, Prv, Set, Inp, Snd or a code)");
    } else if (key == "button") {
        a->kind = ActionKind::Button;
        a->button = n.is_integer() ? Integer(n, "button", 0, 5) : ButtonFromName(Text(n, "button"));
        if (a->button < 0) Fail(n, "unknown button '" + Text(n, "button") + "'");
        if (auto m = t.get("mouse")) {
            std::string side = OneOf(Text(*m, "mouse"), {"left", "right"});
            if (side.empty()) Fail(*m, "mouse must be \"left\" or \"right\"");
            a->event = side == "left" ? PANEL_MOUSE_LBDOWN : PANEL_MOUSE_RBDOWN;
        }
    } else if (key == "type") {
        a->kind = ActionKind::Type;
        a->text = Text(n, "type");
    } else if (key == "cancel") {
        a->kind = ActionKind::Cancel;
        if (!Flag(n, "cancel")) Fail(n, "cancel = true cancels the open box; leave it out otherwise");
    } else if (key == "focus" || key == "remove") {
        a->kind = key == "focus" ? ActionKind::Focus : ActionKind::Remove;
        a->vessel = Text(n, key);
    } else if (key == "add") {
        a->kind = ActionKind::Add;
        a->added = ReadVessel(Table(n, "add"), "add");
        if (auto i = t.get("index")) a->index = Integer(*i, "index", 0, 100000);
    } else if (key == "move") {
        a->kind = ActionKind::Move;
        const toml::table& m = Table(n, "move");
        OnlyKeys(m, {"vessel", "to"}, "move");
        if (!m.get("vessel") || !m.get("to")) Fail(n, "move needs vessel and to");
        a->vessel = Text(*m.get("vessel"), "vessel");
        a->index = Integer(*m.get("to"), "to", 0, 100000);
    } else if (key == "replace") {
        a->kind = ActionKind::Replace;
        const toml::table& r = Table(n, "replace");
        OnlyKeys(r, {"vessel", "with"}, "replace");
        if (!r.get("vessel") || !r.get("with")) Fail(n, "replace needs vessel and with");
        a->vessel = Text(*r.get("vessel"), "vessel");
        a->added = ReadVessel(Table(*r.get("with"), "with"), "with");
    } else if (key == "cut" || key == "throttle") {
        a->kind = key == "cut" ? ActionKind::Cut : ActionKind::Throttle;
        const toml::table& c = Table(n, key);
        OnlyKeys(c, {"vessel", "group", "thruster", "level"}, key);
        if (!c.get("vessel")) Fail(n, key + " needs a vessel");
        a->vessel = Text(*c.get("vessel"), "vessel");
        a->group = ThrusterGroup(c, key);
        if (auto k = c.get("thruster")) a->thruster = Integer(*k, "thruster", 0, 63);
        if (a->kind == ActionKind::Throttle) {
            if (!c.get("level")) Fail(n, "throttle needs a level");
            a->level = NumberIn(*c.get("level"), "level", 0.0, 1.0);
        } else if (c.get("level")) {
            Fail(*c.get("level"), "cut sets the level to 0; use throttle for another level");
        }
    } else if (key == "step") {
        a->kind = ActionKind::StepLength;
        a->stepLength = NumberIn(n, "step", 1e-6, 10.0);
    } else {
        a->kind = ActionKind::Frame;
        a->text = Text(n, "frame");
    }
}

void Reader::ReadExpectation(const toml::table& t) {
    OnlyKeys(t, {"t", "vessel", "level", "lamp", "lit", "state", "clock", "figure", "text", "played", "plays",
                 "since", "input_box", "propellant"}, "[[expect]]");
    Expectation e;
    e.line = Line(t);
    auto tn = t.get("t");
    if (!tn) Fail(t, "[[expect]] needs a time t");
    e.t = NumberIn(*tn, "t", 0.0, s_->duration);
    if (auto n = t.get("vessel")) e.vessel = Text(*n, "vessel");
    if (auto n = t.get("level")) {
        const toml::table& l = Table(*n, "level");
        OnlyKeys(l, {"group", "thruster", "value", "tolerance"}, "level");
        if (!l.get("value")) Fail(*n, "level needs a value");
        e.hasLevel = true;
        e.group = ThrusterGroup(l, "level");
        if (auto k = l.get("thruster")) e.thruster = Integer(*k, "thruster", 0, 63);
        e.level = NumberIn(*l.get("value"), "value", 0.0, 1.0);
        if (auto k = l.get("tolerance")) e.tolerance = NumberIn(*k, "tolerance", 0.0, 1.0);
    }
    if (auto n = t.get("lamp")) {
        e.lamp = OneOf(Text(*n, "lamp"), {"SETUP", "RUN", "ABORTED", "IGNITION"});
        if (e.lamp.empty()) Fail(*n, "lamp must be SETUP, RUN, ABORTED or IGNITION");
        if (!t.get("lit")) Fail(*n, "lamp needs lit = true or false");
        e.lit = Flag(*t.get("lit"), "lit");
    } else if (auto l = t.get("lit")) {
        Fail(*l, "lit goes with lamp");
    }
    if (auto n = t.get("state")) {
        e.state = OneOf(Text(*n, "state"), {"setup", "countdown", "burn"});
        if (e.state.empty()) Fail(*n, "state must be setup, countdown or burn");
    }
    if (auto n = t.get("clock")) e.clock = Text(*n, "clock");
    if (auto n = t.get("figure")) {
        e.figure = OneOf(Text(*n, "figure"), {"main thrust", "main fuel", "hover thrust", "hover fuel"});
        if (e.figure.empty()) Fail(*n, "figure must be main thrust, main fuel, hover thrust or hover fuel");
        if (!t.get("text")) Fail(*n, "figure needs the text it should show");
        e.figureText = Text(*t.get("text"), "text");
    } else if (auto x = t.get("text")) {
        Fail(*x, "text goes with figure");
    }
    if (auto n = t.get("played")) e.played = Text(*n, "played");
    if (auto n = t.get("plays")) e.plays = Integer(*n, "plays", 0, 1000000);
    if (auto n = t.get("since")) e.since = NumberIn(*n, "since", 0.0, e.t);
    if (t.get("since") && e.played.empty() && e.plays < 0) Fail(*t.get("since"), "since goes with played or plays");
    if (auto n = t.get("input_box")) {
        e.inputBox = Text(*n, "input_box");
        if (SameIgnoringCase(e.inputBox, "none")) e.inputBox = "none";
    }
    if (auto n = t.get("propellant")) {
        e.hasPropellant = true;
        if (n->is_table()) {
            const toml::table& p = *n->as_table();
            OnlyKeys(p, {"value", "tolerance"}, "propellant");
            if (!p.get("value")) Fail(*n, "propellant needs a value");
            e.propellant = NumberIn(*p.get("value"), "propellant", 0.0, 1e12);
            if (auto k = p.get("tolerance")) e.propellantTolerance = NumberIn(*k, "tolerance", 0.0, 1e12);
        } else {
            e.propellant = NumberIn(*n, "propellant", 0.0, 1e12);
        }
    }
    if (!e.hasLevel && e.lamp.empty() && e.state.empty() && e.clock.empty() && e.figure.empty() &&
        e.played.empty() && e.plays < 0 && e.inputBox.empty() && !e.hasPropellant)
        Fail(t, "[[expect]] checks nothing");
    s_->expectations.push_back(e);
}

const toml::array* ArrayOfTables(const toml::table& root, const char* key) {
    auto n = root.get(key);
    if (!n) return nullptr;
    auto a = n->as_array();
    if (!a || !a->is_array_of_tables()) Fail(*n, std::string("write [[") + key + "]] for each entry");
    return a;
}

void Reader::Read() {
    OnlyKeys(root_, {"run", "vessel", "at", "expect"}, "the scenario");
    if (auto run = root_.get("run")) ReadRun(Table(*run, "[run]"));
    const toml::array* vessels = ArrayOfTables(root_, "vessel");
    if (!vessels || vessels->empty()) Fail(1, "a scenario needs at least one [[vessel]]");
    for (auto&& v : *vessels) s_->vessels.push_back(ReadVessel(*v.as_table(), "[[vessel]]"));
    if (auto a = ArrayOfTables(root_, "at"))
        for (auto&& t : *a) ReadAction(*t.as_table());
    if (auto a = ArrayOfTables(root_, "expect"))
        for (auto&& t : *a) ReadExpectation(*t.as_table());
}

// ---- the timeline against the vessel list: names, indexes and thrusters as they stand at each time ----

struct NameList {
    std::vector<VesselDef> list;
    int Find(const std::string& name) const {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].desc.name == name) return static_cast<int>(i);
        return -1;
    }
    int Need(const std::string& name, double t, int line) const {
        int i = Find(name);
        if (i < 0) Fail(line, "no vessel named '" + name + "' at t=" + Shown(t));
        return i;
    }
    void NewName(const std::string& name, int line) const {
        if (Find(name) >= 0) Fail(line, "a vessel named '" + name + "' already exists");
    }
};

int ThrustersIn(const VesselDef& v, int group) {
    int n = 0;
    for (const host::GroupDesc& g : v.desc.groups)
        if (g.group == group) n += g.count;
    return n;
}

void CheckAction(const Action& a, NameList* names) {
    switch (a.kind) {
    case ActionKind::Focus: names->Need(a.vessel, a.t, a.line); break;
    case ActionKind::Remove: names->list.erase(names->list.begin() + names->Need(a.vessel, a.t, a.line)); break;
    case ActionKind::Add: {
        names->NewName(a.added.desc.name, a.line);
        int n = static_cast<int>(names->list.size());
        if (a.index > n) Fail(a.line, "index " + std::to_string(a.index) + " is past the end of the list (" +
                                          std::to_string(n) + " vessels)");
        names->list.insert(names->list.begin() + (a.index < 0 ? n : a.index), a.added);
        break;
    }
    case ActionKind::Move: {
        int from = names->Need(a.vessel, a.t, a.line);
        int n = static_cast<int>(names->list.size());
        if (a.index >= n) Fail(a.line, "to " + std::to_string(a.index) + " is outside 0 to " + std::to_string(n - 1));
        VesselDef v = names->list[from];
        names->list.erase(names->list.begin() + from);
        names->list.insert(names->list.begin() + a.index, v);
        break;
    }
    case ActionKind::Replace: {
        int i = names->Need(a.vessel, a.t, a.line);
        if (a.added.desc.name != a.vessel) names->NewName(a.added.desc.name, a.line);
        names->list[i] = a.added;
        break;
    }
    case ActionKind::Cut:
    case ActionKind::Throttle: {
        const VesselDef& v = names->list[names->Need(a.vessel, a.t, a.line)];
        int n = ThrustersIn(v, a.group);
        if (n == 0) Fail(a.line, "vessel '" + a.vessel + "' has no " + GroupName(a.group) + " thrusters");
        if (a.thruster >= n)
            Fail(a.line, "thruster " + std::to_string(a.thruster) + " is outside 0 to " + std::to_string(n - 1));
        break;
    }
    default: break;
    }
}

void CheckTimeline(Scenario* s) {
    NameList names;
    int focused = 0;
    for (const VesselDef& v : s->vessels) {
        names.NewName(v.desc.name, v.line);
        names.list.push_back(v);
        if (v.focus && ++focused > 1) Fail(v.line, "only one vessel can have the focus");
    }
    auto byTime = [](const auto& x, const auto& y) { return x.t < y.t; };
    std::stable_sort(s->actions.begin(), s->actions.end(), byTime);
    std::stable_sort(s->expectations.begin(), s->expectations.end(), byTime);
    size_t e = 0;
    for (size_t i = 0; i <= s->actions.size(); ++i) {
        double next = i < s->actions.size() ? s->actions[i].t : std::numeric_limits<double>::infinity();
        for (; e < s->expectations.size() && s->expectations[e].t < next; ++e) {
            const Expectation& x = s->expectations[e];
            if (!x.vessel.empty()) names.Need(x.vessel, x.t, x.line);
            if (x.hasLevel) {
                const VesselDef* v = x.vessel.empty() ? nullptr : &names.list[names.Find(x.vessel)];
                if (v && x.thruster >= ThrustersIn(*v, x.group))
                    Fail(x.line, "vessel '" + x.vessel + "' has no " + GroupName(x.group) + " thruster " +
                                     std::to_string(x.thruster));
            }
        }
        if (i < s->actions.size()) CheckAction(s->actions[i], &names);
    }
}

// ---- before parsing: keys that nest too deep ----

// Each part of a dotted key or table header opens one table, and the TOML library descends through
// them recursively with no limit of its own: tens of thousands of parts overflow the stack. So the
// tables that keys and headers open on the way down are counted before parsing, outside strings and
// comments: the parts of a header, and of each key along the inline tables that hold it. Arrays and
// inline tables themselves are bounded by the library (256 deep). The scenario format needs 3.
constexpr int MAX_KEY_DEPTH = 64;

// Moves i past the string that starts there (any of TOML's four kinds), counting its line ends; a
// single-line string also ends at a line end, which is left for the caller.
void SkipString(const std::string& text, size_t* i, int* line) {
    const char quote = text[*i];
    const bool basic = quote == '"';
    const size_t n = text.size();
    if (text.compare(*i, 3, std::string(3, quote)) == 0) {
        for (*i += 3; *i < n; ++*i) {
            if (basic && text[*i] == '\\') {
                if (*i + 1 < n && text[*i + 1] == '\n') ++*line;
                ++*i;
            } else if (text[*i] == '\n') {
                ++*line;
            } else if (text.compare(*i, 3, std::string(3, quote)) == 0) {
                *i += 3;
                for (int extra = 0; extra < 2 && *i < n && text[*i] == quote; ++extra) ++*i;
                return;
            }
        }
        return;
    }
    for (++*i; *i < n && text[*i] != '\n'; ++*i) {
        if (basic && text[*i] == '\\') ++*i;
        else if (text[*i] == quote) {
            ++*i;
            return;
        }
    }
}

// The line of the first key or header that nests deeper than MAX_KEY_DEPTH, or 0 when none does.
int DeepKeyLine(const std::string& text) {
    struct Open {
        char bracket;   // '[' an array value, '{' an inline table
        int depth;      // the tables opened by keys above its contents
    };
    std::vector<Open> open;
    bool inKey = true;      // reading a key (or a header) rather than a value
    int keyBase = 0;        // tables above the key being read
    int parts = 1;          // parts of the key being read so far
    int sectionDepth = 0;   // the parts of the last table header
    int valueDepth = 0;     // tables above the value being read
    int line = 1;
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            if (open.empty()) {
                inKey = true;
                keyBase = sectionDepth;
                parts = 1;
            }
            continue;
        }
        if (c == '#') {
            while (i < n && text[i] != '\n') ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            SkipString(text, &i, &line);
            continue;
        }
        ++i;
        if (inKey) {
            if (c == '.') {
                if (keyBase + ++parts > MAX_KEY_DEPTH) return line;
            } else if (c == '[' && open.empty()) {
                keyBase = 0;   // a header names its tables from the top
            } else if (c == ']' && open.empty()) {
                sectionDepth = parts;
            } else if (c == '=') {
                inKey = false;
                valueDepth = keyBase + parts;
            } else if (c == '}' && !open.empty()) {   // an empty inline table
                open.pop_back();
                inKey = false;
                valueDepth = open.empty() ? 0 : open.back().depth;
            }
            continue;
        }
        if (c == '[' || c == '{') {
            open.push_back(Open{c, valueDepth});
            if (c == '{') {
                inKey = true;
                keyBase = valueDepth;
                parts = 1;
            }
        } else if ((c == ']' || c == '}') && !open.empty()) {
            open.pop_back();
            valueDepth = open.empty() ? 0 : open.back().depth;
        } else if (c == ',' && !open.empty() && open.back().bracket == '{') {
            inKey = true;
            keyBase = open.back().depth;
            parts = 1;
        }
    }
    return 0;
}

}  // namespace

bool ReadScenarioText(const std::string& text, const std::string& name, const std::string& directory,
                      Scenario* scenario, std::string* error) {
    Scenario s;
    s.file = name;
    s.directory = directory;
    if (int line = DeepKeyLine(text)) {
        *error = name + ":" + std::to_string(line) + ": a dotted key or table header nests tables more than " +
                 std::to_string(MAX_KEY_DEPTH) + " deep";
        return false;
    }
    try {
        toml::table root = toml::parse(text, name);
        Reader(root, &s).Read();
        CheckTimeline(&s);
    } catch (const toml::parse_error& e) {
        *error = name + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description());
        return false;
    } catch (const ScenarioFault& f) {
        *error = name + ":" + std::to_string(f.line) + ": " + f.message;
        return false;
    }
    *scenario = std::move(s);
    return true;
}

bool ReadScenarioFile(const std::string& path, Scenario* scenario, std::string* error) {
    // Opened without blocking (a FIFO would wait for a writer) and looked at before a byte is read:
    // only a regular file of at most MAX_SCENARIO_BYTES is read.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int cause = errno;
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
            *error = path + ": is " + FileKind(info.st_mode) + ", not a scenario file";
        else
            *error = path + ":0: cannot open the scenario file (" + std::strerror(cause) + ")";
        return false;
    }
    struct stat info;
    std::string refusal;
    if (fstat(fd, &info) != 0) refusal = std::string("cannot read its type (") + std::strerror(errno) + ")";
    else if (!S_ISREG(info.st_mode)) refusal = "is " + FileKind(info.st_mode) + ", not a scenario file";
    const std::string tooLarge = "is larger than " + std::to_string(MAX_SCENARIO_BYTES) +
                                 " bytes (1 MiB), the most a scenario file may hold";
    if (refusal.empty() && S_ISREG(info.st_mode) && info.st_size > MAX_SCENARIO_BYTES) refusal = tooLarge;
    std::string text;
    if (refusal.empty()) {
        int flags = fcntl(fd, F_GETFL);
        if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        // One byte more than the limit, in case the file grew since it was looked at.
        char buffer[65536];
        while (text.size() <= static_cast<size_t>(MAX_SCENARIO_BYTES)) {
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                refusal = std::string("cannot be read (") + std::strerror(errno) + ")";
                break;
            }
            if (got == 0) break;
            text.append(buffer, static_cast<size_t>(got));
        }
        if (refusal.empty() && text.size() > static_cast<size_t>(MAX_SCENARIO_BYTES))
            refusal = tooLarge;
    }
    close(fd);
    if (!refusal.empty()) {
        *error = path + ": " + refusal;
        return false;
    }
    std::string directory = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
    char* real = realpath(directory.c_str(), nullptr);
    std::string absolute = real ? real : directory;
    free(real);
    return ReadScenarioText(text, path, absolute, scenario, error);
}

// ---- descriptions ----

std::string GroupName(int group) {
    switch (group) {
    case THGROUP_MAIN: return "main";
    case THGROUP_HOVER: return "hover";
    case THGROUP_RETRO: return "retro";
    default: return std::to_string(group);
    }
}

int GroupFromName(const std::string& name) {
    const std::string lower = Lowered(name);
    if (lower == "main") return THGROUP_MAIN;
    if (lower == "hover") return THGROUP_HOVER;
    if (lower == "retro") return THGROUP_RETRO;
    return -1;
}

std::string DescribeAction(const Action& a) {
    switch (a.kind) {
    case ActionKind::Key: return "key " + KeyLabel(a.key);
    case ActionKind::Button:
        return std::string(a.event == PANEL_MOUSE_LBDOWN ? "button " : "right button ") +
               MODULE_KEYS[a.button].label;
    case ActionKind::Type: return "type \"" + a.text + "\"";
    case ActionKind::Cancel: return "cancel the box";
    case ActionKind::Focus: return "focus " + a.vessel;
    case ActionKind::Add:
        return "add " + a.added.desc.name + (a.index >= 0 ? " at " + std::to_string(a.index) : std::string());
    case ActionKind::Remove: return "remove " + a.vessel;
    case ActionKind::Move: return "move " + a.vessel + " to " + std::to_string(a.index);
    case ActionKind::Replace: return "replace " + a.vessel + " with " + a.added.desc.name;
    case ActionKind::Cut:
        return "pilot cuts " + a.vessel + " " + GroupName(a.group) +
               (a.thruster < 0 ? std::string(" (all)") : " " + std::to_string(a.thruster));
    case ActionKind::Throttle:
        return "pilot throttles " + a.vessel + " " + GroupName(a.group) +
               (a.thruster < 0 ? std::string(" (all)") : " " + std::to_string(a.thruster)) + " to " +
               Shown(a.level);
    case ActionKind::StepLength: return "step length " + Shown(a.stepLength) + " s";
    case ActionKind::Frame: return "frame " + a.text;
    }
    return "?";
}
