// Actions and thruster groups as the timeline, the messages and the recorder name them.
#include "scenario.h"

#include "key_names.h"
#include "number_text.h"
#include "text_case.h"

// A group without a name here still gets a distinct text, its decimal number.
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

const char* SessionChangeName(SessionChange change) {
    switch (change) {
    case SessionChange::Save: return "save";
    case SessionChange::Resume: return "resume";
    case SessionChange::Restart: return "restart";
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new enumerator is left out.
    return "?";
}

// Reads only the fields that belong to the action's kind; the others hold defaults that mean
// nothing here.
std::string DescribeAction(const Action& a) {
    switch (a.kind) {
    case ActionKind::Key: return "key " + KeyLabel(a.key);
    case ActionKind::Button:
        // Any event other than exactly the left press is labelled as the right button. The index
        // goes into the table unchecked, so it must already be in the range 0 to 5.
        return std::string(a.event == PANEL_MOUSE_LBDOWN ? "button " : "right button ") +
               MODULE_KEYS[a.button].label;
    case ActionKind::Type: return "type \"" + a.text + "\"";
    case ActionKind::Cancel: return "cancel the box";
    case ActionKind::Focus: return "focus " + a.vessel;
    case ActionKind::Add:
        // An index of -1 means the end of the list and prints no position; 0 prints " at 0".
        return "add " + a.added.desc.name + (a.index >= 0 ? " at " + std::to_string(a.index) : std::string());
    case ActionKind::Remove: return "remove " + a.vessel;
    case ActionKind::Move: return "move " + a.vessel + " to " + std::to_string(a.index);
    case ActionKind::Replace: return "replace " + a.vessel + " with " + a.added.desc.name;
    case ActionKind::Cut:
        // A negative thruster stands for the whole group: vessel "A" with the main group gives
        // "pilot cuts A main (all)", and with thruster 1 "pilot cuts A main 1".
        return "pilot cuts " + a.vessel + " " + GroupName(a.group) +
               (a.thruster < 0 ? std::string(" (all)") : " " + std::to_string(a.thruster));
    case ActionKind::Throttle:
        return "pilot throttles " + a.vessel + " " + GroupName(a.group) +
               (a.thruster < 0 ? std::string(" (all)") : " " + std::to_string(a.thruster)) + " to " +
               Shown(a.level);
    case ActionKind::StepLength: return "step length " + Shown(a.stepLength) + " s";
    case ActionKind::Frame: return "frame " + a.text;
    case ActionKind::Session:
        return std::string("session ") + SessionChangeName(a.session) + (a.display ? "" : " (no display)");
    }
    return "?";
}
