// The timeline against the vessel list: every name, index and thruster an action or an expectation
// names is checked against the list as it stands at its time.
#include "scenario_toml.h"

#include <algorithm>
#include <limits>

namespace {

// The vessel list at one moment of the timeline. The order matters, as indexes refer to it, and
// whole definitions are kept because thruster checks need their groups.
struct NameList {
    std::vector<VesselDef> list;
    // Compares exactly, case included; -1 when there is none.
    int Find(const std::string& name) const {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].desc.name == name) return static_cast<int>(i);
        return -1;
    }
    // Gives an index that is good until the list next changes, or throws; callers use it without
    // testing it.
    int Need(const std::string& name, double t, int line) const {
        int i = Find(name);
        if (i < 0) Fail(line, "no vessel named '" + name + "' at t=" + Shown(t));
        return i;
    }
    // Names must stay unique, since Find stops at the first match and a second vessel of that name
    // could never be reached.
    void NewName(const std::string& name, int line) const {
        if (Find(name) >= 0) Fail(line, "a vessel named '" + name + "' already exists");
    }
};

// Whether a display of the mode is open: the first session opens one, a resume or restart opens one
// unless told not to. Keys, buttons, frames and the page's checks need it.
struct SessionDisplay {
    bool open = true;
    int line = 0;   // the session action that opened none
    // at is the line of whatever needs the display; the message also gives the line of the session
    // that left it closed.
    void Need(const char* what, double t, int at) const {
        if (!open)
            Fail(at, std::string(what) + " at t=" + Shown(t) + " needs the display, and the session of line " +
                         std::to_string(line) + " opened none");
    }
};

// A restart starts the scenario's own vessels again; a resume keeps the list as saved.
void CheckSessionAction(const Action& a, const std::vector<VesselDef>& start, std::vector<VesselDef>* list,
                        SessionDisplay* display) {
    switch (a.kind) {
    case ActionKind::Key:
    case ActionKind::Button: display->Need(a.kind == ActionKind::Key ? "a key" : "a button", a.t, a.line); break;
    case ActionKind::Frame: display->Need("a frame", a.t, a.line); break;
    case ActionKind::Session:
        // A save leaves both the list and the display as they are.
        if (a.session == SessionChange::Save) break;
        // Vessels added, removed or replaced so far are forgotten, and so are those of a resumed
        // save.
        if (a.session == SessionChange::Restart) *list = start;
        // Set both ways, so a later resume or restart can open the display again. The line is
        // stored in either case but read only while the display is closed.
        display->open = a.display;
        display->line = a.line;
        break;
    default: break;
    }
}

// Adds up every entry of the group: a main entry with 2 thrusters and a listed one with the same
// id and 1 more make 3, numbered 0 to 2.
int ThrustersIn(const VesselDef& v, int group) {
    int n = 0;
    for (const host::GroupDesc& g : v.desc.groups)
        if (g.group == group) n += g.count;
    return n;
}

// Checks the action and also carries it out on the list, so that the next action or expectation
// meets the vessels it will find in the run.
void CheckAction(const Action& a, NameList* names) {
    switch (a.kind) {
    case ActionKind::Focus: names->Need(a.vessel, a.t, a.line); break;
    case ActionKind::Remove: names->list.erase(names->list.begin() + names->Need(a.vessel, a.t, a.line)); break;
    case ActionKind::Add: {
        names->NewName(a.added.desc.name, a.line);
        int n = static_cast<int>(names->list.size());
        // An index equal to the length is allowed and means the end: with 3 vessels 0 to 3 pass
        // and 4 fails.
        if (a.index > n) Fail(a.line, "index " + std::to_string(a.index) + " is past the end of the list (" +
                                          std::to_string(n) + " vessels)");
        names->list.insert(names->list.begin() + (a.index < 0 ? n : a.index), a.added);
        break;
    }
    case ActionKind::Move: {
        int from = names->Need(a.vessel, a.t, a.line);
        int n = static_cast<int>(names->list.size());
        // One stricter than add, as the vessel leaves the list before it goes back in. With A, B,
        // C, moving A to 2 leaves B, C and then gives B, C, A.
        if (a.index >= n) Fail(a.line, "to " + std::to_string(a.index) + " is outside 0 to " + std::to_string(n - 1));
        // Copied first, because erase destroys the element.
        VesselDef v = names->list[from];
        names->list.erase(names->list.begin() + from);
        names->list.insert(names->list.begin() + a.index, v);
        break;
    }
    case ActionKind::Replace: {
        int i = names->Need(a.vessel, a.t, a.line);
        // The newcomer may keep the name of the vessel it replaces; any other name must be free.
        if (a.added.desc.name != a.vessel) names->NewName(a.added.desc.name, a.line);
        names->list[i] = a.added;
        break;
    }
    case ActionKind::Cut:
    case ActionKind::Throttle: {
        const VesselDef& v = names->list[names->Need(a.vessel, a.t, a.line)];
        int n = ThrustersIn(v, a.group);
        // Tested before the number, so the range in the next message never reads "0 to -1".
        if (n == 0) Fail(a.line, "vessel '" + a.vessel + "' has no " + GroupName(a.group) + " thrusters");
        if (a.thruster >= n)
            Fail(a.line, "thruster " + std::to_string(a.thruster) + " is outside 0 to " + std::to_string(n - 1));
        break;
    }
    default: break;
    }
}

}  // namespace

// Plays the run through once without simulating it. It also leaves the actions and expectations in
// s sorted by time.
void CheckTimeline(Scenario* s) {
    NameList names;
    int focused = 0;
    // The scenario's own vessels are checked even when the run resumes a save, since a restart can
    // still bring them in.
    for (const VesselDef& v : s->vessels) {
        names.NewName(v.desc.name, v.line);
        names.list.push_back(v);
        if (v.focus && ++focused > 1) Fail(v.line, "only one vessel can have the focus");
    }
    if (!s->resumeFile.empty()) names.list = s->resumed;   // the saved file's vessels, as the host lists them
    SessionDisplay display;
    auto byTime = [](const auto& x, const auto& y) { return x.t < y.t; };
    // Stable, so actions at the same time keep their order in the file; adding a vessel and then
    // focusing it at one t depends on that.
    std::stable_sort(s->actions.begin(), s->actions.end(), byTime);
    std::stable_sort(s->expectations.begin(), s->expectations.end(), byTime);
    size_t e = 0;
    // Goes one past the last action; that extra round, with an infinite next time, takes the
    // expectations that remain.
    for (size_t i = 0; i <= s->actions.size(); ++i) {
        double next = i < s->actions.size() ? s->actions[i].t : std::numeric_limits<double>::infinity();
        // Strictly before the next action, so an expectation at an action's time sees its effect.
        // With actions at 5 and 10, one at t = 5 is checked after the first action and before the
        // second.
        for (; e < s->expectations.size() && s->expectations[e].t < next; ++e) {
            const Expectation& x = s->expectations[e];
            if (!x.vessel.empty()) names.Need(x.vessel, x.t, x.line);
            if (!x.lamp.empty() || !x.state.empty() || !x.clock.empty() || !x.figure.empty())
                display.Need("an expectation of the page", x.t, x.line);
            if (x.hasLevel) {
                // Find cannot give -1 here, as Need has already passed for this name. Without a
                // name there is no vessel whose thrusters could be counted.
                const VesselDef* v = x.vessel.empty() ? nullptr : &names.list[names.Find(x.vessel)];
                if (v && x.thruster >= ThrustersIn(*v, x.group))
                    Fail(x.line, "vessel '" + x.vessel + "' has no " + GroupName(x.group) + " thruster " +
                                     std::to_string(x.thruster));
            }
        }
        // The two calls act on different kinds of action, so at most one of them does anything and
        // their order does not matter.
        if (i < s->actions.size()) CheckAction(s->actions[i], &names);
        if (i < s->actions.size()) CheckSessionAction(s->actions[i], s->vessels, &names.list, &display);
    }
}

