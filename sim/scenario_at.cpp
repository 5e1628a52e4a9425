// [[at]]: one action at a time t, the pilot's (keys, buttons, entries, his own thrusters) or the
// world's (the vessel list, the step length, a frame).
#include "scenario_toml.h"

#include "key_names.h"

namespace {

// A number is taken as the code itself, within 0 to 255; a text is looked up by KeyCodeFromName,
// where a negative result means no such key.
void ReadKey(const std::string&, const toml::node& n, const toml::table&, Action* a) {
    a->kind = ActionKind::Key;
    a->key = n.is_integer() ? Integer(n, "key", 0, 255) : KeyCodeFromName(Text(n, "key"));
    // Only a text can get here: Integer has already refused a number below 0, so reading the node
    // as text again for the message cannot fail.
    if (a->key < 0) Fail(n, "unknown key '" + Text(n, "key") + "' (R/S, Nxt, Prv, Set, Inp, Snd or a code)");
}

void ReadButton(const std::string&, const toml::node& n, const toml::table& t, Action* a) {
    a->kind = ActionKind::Button;
    a->button = n.is_integer() ? Integer(n, "button", 0, 5) : ButtonFromName(Text(n, "button"));
    if (a->button < 0) Fail(n, "unknown button '" + Text(n, "button") + "'");
    // mouse sits beside button in the [[at]] table, not inside it, so it is read from the outer
    // table. Without it a->event keeps the default of Action.
    if (auto m = t.get("mouse")) {
        // OneOf ignores case and gives back the spelling of this list, so "LEFT" arrives as "left"
        // and the plain comparison below holds.
        std::string side = OneOf(Text(*m, "mouse"), {"left", "right"});
        if (side.empty()) Fail(*m, "mouse must be \"left\" or \"right\"");
        a->event = side == "left" ? PANEL_MOUSE_LBDOWN : PANEL_MOUSE_RBDOWN;
    }
}

void ReadType(const std::string&, const toml::node& n, const toml::table&, Action* a) {
    a->kind = ActionKind::Type;
    a->text = Text(n, "type");
}

void ReadCancel(const std::string&, const toml::node& n, const toml::table&, Action* a) {
    a->kind = ActionKind::Cancel;
    // The key's presence alone has chosen this action, so cancel = false would stand for an action
    // that does nothing; it is refused rather than passed over.
    if (!Flag(n, "cancel")) Fail(n, "cancel = true cancels the open box; leave it out otherwise");
}

// focus and remove: a vessel by name.
void ReadNamed(const std::string& key, const toml::node& n, const toml::table&, Action* a) {
    // Serves two rows of ACTION_KEYS, hence the test on key. Whether the vessel exists at that
    // time is left to CheckAction, which knows the list as earlier actions have changed it.
    a->kind = key == "focus" ? ActionKind::Focus : ActionKind::Remove;
    a->vessel = Text(n, key);
}

void ReadAdd(const std::string&, const toml::node& n, const toml::table& t, Action* a) {
    a->kind = ActionKind::Add;
    a->added = ReadVesselTable(Table(n, "add"), "add");
    // The upper bound is only a first limit; CheckAction holds the index against the list's real
    // length and takes a negative one as "at the end".
    if (auto i = t.get("index")) a->index = Integer(*i, "index", 0, 100000);
}

void ReadMove(const std::string&, const toml::node& n, const toml::table&, Action* a) {
    a->kind = ActionKind::Move;
    const toml::table& m = Table(n, "move");
    OnlyKeys(m, {"vessel", "to"}, "move");
    // Both keys are tested before either is dereferenced, as get gives null for an absent key.
    if (!m.get("vessel") || !m.get("to")) Fail(n, "move needs vessel and to");
    a->vessel = Text(*m.get("vessel"), "vessel");
    // Shares a->index with add, but here it is the place the vessel has once it has been taken out
    // of the list.
    a->index = Integer(*m.get("to"), "to", 0, 100000);
}

void ReadReplace(const std::string&, const toml::node& n, const toml::table&, Action* a) {
    a->kind = ActionKind::Replace;
    const toml::table& r = Table(n, "replace");
    OnlyKeys(r, {"vessel", "with"}, "replace");
    if (!r.get("vessel") || !r.get("with")) Fail(n, "replace needs vessel and with");
    a->vessel = Text(*r.get("vessel"), "vessel");
    // The newcomer is a whole vessel table under the same rules as [[vessel]], so it needs its own
    // name and a mass; nothing is taken over from the vessel it replaces.
    a->added = ReadVesselTable(Table(*r.get("with"), "with"), "with");
}

// cut and throttle: the pilot's own hand on a vessel's thrusters.
void ReadThrusters(const std::string& key, const toml::node& n, const toml::table&, Action* a) {
    a->kind = key == "cut" ? ActionKind::Cut : ActionKind::Throttle;
    const toml::table& c = Table(n, key);
    // level is let through for cut as well, so that a cut with a level gets the more helpful
    // message further down instead of "unknown key".
    OnlyKeys(c, {"vessel", "group", "thruster", "level"}, key);
    if (!c.get("vessel")) Fail(n, key + " needs a vessel");
    a->vessel = Text(*c.get("vessel"), "vessel");
    a->group = ThrusterGroup(c, key);
    // 63 is a first limit only; CheckAction compares the number with the thrusters the vessel has
    // in that group.
    if (auto k = c.get("thruster")) a->thruster = Integer(*k, "thruster", 0, 63);
    if (a->kind == ActionKind::Throttle) {
        if (!c.get("level")) Fail(n, "throttle needs a level");
        a->level = NumberIn(*c.get("level"), "level", 0.0, 1.0);
    } else if (c.get("level")) {
        Fail(*c.get("level"), "cut sets the level to 0; use throttle for another level");
    }
}

void ReadStep(const std::string&, const toml::node& n, const toml::table&, Action* a) {
    a->kind = ActionKind::StepLength;
    // The same range as step in [run], so an action cannot set a length the run's own setting
    // would refuse.
    a->stepLength = NumberIn(n, "step", 1e-6, 10.0);
}

void ReadFrame(const std::string&, const toml::node& n, const toml::table&, Action* a) {
    a->kind = ActionKind::Frame;
    a->text = Text(n, "frame");
    // size() counts bytes, so a letter outside ASCII counts for two or more in UTF-8. A label of
    // exactly MAX_FRAME_LABEL bytes still passes.
    if (a->text.size() > MAX_FRAME_LABEL)
        Fail(n, "a frame label of " + std::to_string(a->text.size()) + " bytes is longer than " +
                    std::to_string(MAX_FRAME_LABEL) + " (it names the frame's file and its caption)");
}

// The action keys, in the order a table with two of them names them.
struct ActionKey {
    // Looked up in the [[at]] table and also handed to the reader, which lets one function serve
    // two keys.
    const char* key;
    // value is the node under key; at is the whole [[at]] table, for readers with a companion key
    // beside the action, such as mouse, index or display.
    void (*read)(const std::string& key, const toml::node& value, const toml::table& at, Action* action);
};
// A new action needs a row here and its key in the OnlyKeys list of ReadAtTable; without the
// latter the table is refused before this list is searched.
const ActionKey ACTION_KEYS[] = {
    {"key", ReadKey},   {"button", ReadButton}, {"type", ReadType},         {"cancel", ReadCancel},
    {"focus", ReadNamed}, {"add", ReadAdd},     {"remove", ReadNamed},      {"move", ReadMove},
    {"replace", ReadReplace}, {"cut", ReadThrusters}, {"throttle", ReadThrusters}, {"step", ReadStep},
    {"frame", ReadFrame}, {"session", ReadSession},
};

}  // namespace

// Finds the one action key in the table, checks that its companion keys belong to it, and hands
// both nodes to that key's reader. The result is appended in file order; CheckTimeline sorts by
// time later.
void ReadAtTable(const toml::table& t, Scenario* s) {
    OnlyKeys(t, {"t", "key", "button", "mouse", "type", "cancel", "focus", "add", "index", "remove", "move",
                 "replace", "cut", "throttle", "step", "frame", "session", "display"}, "[[at]]");
    Action a;
    // Kept because CheckTimeline reports its faults after the tables have been read, when no node
    // is at hand.
    a.line = Line(t);
    auto tn = t.get("t");
    if (!tn) Fail(t, "[[at]] needs a time t");
    // The bound is the run's duration, so [run] must have been read before any [[at]].
    a.t = NumberIn(*tn, "t", 0.0, s->duration);
    const toml::node* actionNode = nullptr;
    const ActionKey* action = nullptr;
    // The search goes on after a hit to find a second action. With frame and key in one table, key
    // is met first, so the message says "both key and frame" and points at the line of frame.
    for (const ActionKey& k : ACTION_KEYS) {
        auto n = t.get(k.key);
        if (!n) continue;
        if (action) Fail(*n, std::string("one action per [[at]]: both ") + action->key + " and " + k.key);
        actionNode = n;
        action = &k;
    }
    if (!action) Fail(t, "[[at]] needs an action (key, button, type, cancel, focus, add, remove, move, "
                         "replace, cut, throttle, step, frame or session)");
    const std::string key = action->key;
    // OnlyKeys accepts the companion keys in any [[at]], so only here, with the action known, can
    // a stray one be refused.
    if (t.get("mouse") && key != "button") Fail(*t.get("mouse"), "mouse goes with button");
    if (t.get("index") && key != "add") Fail(*t.get("index"), "index goes with add");
    if (t.get("display") && key != "session") Fail(*t.get("display"), "display goes with session");
    action->read(key, *actionNode, t, &a);
    s->actions.push_back(a);
}
