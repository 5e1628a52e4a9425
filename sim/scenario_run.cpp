// [run] and [[vessel]]: the run's settings, and the vessels at the start (a vessel an action adds or
// puts in another's place is read the same way).
#include "loadable_file.h"
#include "scenario_toml.h"

#include "text_case.h"

#include <sys/stat.h>

namespace {

// With the directory "/runs", "a.cfg" becomes "/runs/a.cfg". An absolute path stays as it is, and
// so does an empty one, which would otherwise turn into the folder itself.
std::string Resolve(const Scenario& s, const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return s.directory + "/" + path;
}

void ReadEvents(const toml::node& n, Scenario* s) {
    std::string e = Text(n, "events");
    // The word none in any case turns events off and is not resolved. A file of that name can
    // still be given as "./none".
    s->events = SameIgnoringCase(e, "none") ? "none" : Resolve(*s, e);
    // A file that is missing is found when the run is made; one that is there but is no file is an
    // error of the scenario (a FIFO would block the module's read, a folder reads as nothing).
    struct stat info;
    // stat follows links, so a link to a regular file passes. The message shows the path as the
    // scenario wrote it, not the resolved one.
    if (s->events != "none" && stat(s->events.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        Fail(n, "events " + e + " is " + FileKind(info.st_mode) + ", not an events file");
}

// true and false as ever (OrbiterSound or none), or an add-on's name, as --sound takes them.
SoundChoice ReadSound(const toml::node& n) {
    SoundChoice choice = SoundChoice::None;
    if (auto b = n.as_boolean()) return b->get() ? SoundChoice::OrbiterSound : SoundChoice::None;
    // A text that names no choice falls through to the fault, as does a number or a table; Fail
    // throws, so no return is needed after it.
    if (auto t = n.as_string(); t && SoundChoiceNamed(t->get(), &choice)) return choice;
    Fail(n, std::string("sound must be ") + SOUND_CHOICES);
}

// group is the number used unless the table has an id of its own. Keys left out keep the defaults
// of GroupDesc, and where names the table in messages.
host::GroupDesc ReadGroup(const toml::node& node, int group, const std::string& where) {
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

// Appends in a fixed order: main, hover, retro, then the list. Nothing is merged: a group given
// both by name and by id has two entries, and ThrustersIn adds up their counts.
void ReadGroups(const toml::table& t, host::VesselDesc* desc) {
    if (auto n = t.get("main")) desc->groups.push_back(ReadGroup(*n, THGROUP_MAIN, "main"));
    if (auto n = t.get("hover")) desc->groups.push_back(ReadGroup(*n, THGROUP_HOVER, "hover"));
    if (auto n = t.get("retro")) desc->groups.push_back(ReadGroup(*n, THGROUP_RETRO, "retro"));
    if (auto n = t.get("groups")) {
        auto a = n->as_array();
        if (!a) Fail(*n, "groups must be a list of tables");
        for (auto&& g : *a) {
            // The table test comes first because get is called on its result. With the id
            // required, the 0 passed below is always replaced.
            if (!g.as_table() || !g.as_table()->get("id")) Fail(g, "each of groups needs an id");
            desc->groups.push_back(ReadGroup(g, 0, "groups"));
        }
    }
}

}  // namespace

void ReadRunTable(const toml::table& run, Scenario* s) {
    OnlyKeys(run, {"duration", "step", "steps_per_second", "refresh", "display", "module", "events", "sound",
                   "observe"}, "[run]");
    if (auto n = run.get("duration")) s->duration = NumberIn(*n, "duration", 1e-6, 1e7);
    if (auto n = run.get("step")) s->step = NumberIn(*n, "step", 1e-6, 10.0);
    // Stored as a length: 50 steps per second give 0.02 s. The bounds 0.1 and 1e6 turn into 10 s
    // and 1e-6 s, the same range as step.
    if (auto n = run.get("steps_per_second")) s->step = 1.0 / NumberIn(*n, "steps_per_second", 0.1, 1e6);
    // By now steps_per_second has overwritten step, but that does no harm: the fault discards the
    // whole Scenario.
    if (run.get("step") && run.get("steps_per_second"))
        Fail(*run.get("steps_per_second"), "give either step or steps_per_second, not both");
    if (auto n = run.get("refresh")) s->refresh = NumberIn(*n, "refresh", 1e-3, 1e6);
    if (auto n = run.get("display")) {
        auto a = n->as_array();
        // The size is tested first, so both elements exist when they are dereferenced.
        if (!a || a->size() != 2) Fail(*n, "display must be [width, height] in pixels");
        s->width = Integer(*a->get(0), "display width", 100, 4096);
        s->height = Integer(*a->get(1), "display height", 100, 4096);
    }
    if (auto n = run.get("module")) s->module = Resolve(*s, Text(*n, "module"));
    // The resolved path is what gets examined, so this follows the line that sets it. An empty
    // answer means there is nothing to object to.
    if (auto n = run.get("module"); n && !IrregularFileKind(s->module).empty())
        Fail(*n, "module " + Text(*n, "module") + " is " + IrregularFileKind(s->module) + ", not a module file");
    if (auto n = run.get("events")) ReadEvents(*n, s);
    if (auto n = run.get("sound")) s->sound = ReadSound(*n);
    if (auto n = run.get("observe")) {
        std::string o = OneOf(Text(*n, "observe"), {"step", "refresh"});
        if (o.empty()) Fail(*n, "observe must be \"step\" or \"refresh\"");
        // OneOf has brought the word to lower case, so this comparison covers "Step" as well.
        s->observeEveryStep = o == "step";
    }
    // Stands last because either value may be a default or come from the table. A duration of 1e7
    // s with a step of 0.001 s makes 1e10 steps and is refused; with 0.01 s it makes 1e9 and
    // passes.
    if (s->duration / s->step > 2e9) Fail(run, "the run would take more than 2e9 steps");
}

// Reads one vessel by itself, for the start as well as for add and replace. Whether the name is
// already taken depends on the time it appears, so CheckTimeline decides that.
VesselDef ReadVesselTable(const toml::table& t, const std::string& where) {
    OnlyKeys(t, {"name", "focus", "dry_mass", "propellant", "efficiency", "main", "hover", "retro", "groups"},
             where);
    VesselDef v;
    // Kept for the faults CheckTimeline finds later, such as a name used twice.
    v.line = Line(t);
    auto name = t.get("name");
    if (!name) Fail(t, where + " needs a name");
    v.desc.name = Text(*name, "name");
    if (v.desc.name.empty()) Fail(*name, "a vessel's name must not be empty");
    if (auto n = t.get("focus")) v.focus = Flag(*n, "focus");
    if (auto n = t.get("dry_mass")) v.desc.dryMass = NumberIn(*n, "dry_mass", 0.0, 1e12);
    if (auto n = t.get("propellant")) v.desc.propellantMass = NumberIn(*n, "propellant", 0.0, 1e12);
    if (auto n = t.get("efficiency")) v.desc.efficiency = NumberIn(*n, "efficiency", 0.0, 1e3);
    ReadGroups(t, &v.desc);
    // Neither mass can be negative when given, so this asks that at least one is above 0: a dry
    // mass of 0 with 500 of propellant passes.
    if (v.desc.dryMass + v.desc.propellantMass <= 0.0) Fail(t, "vessel '" + v.desc.name + "' has no mass");
    return v;
}
