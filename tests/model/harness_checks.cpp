// What the harness checks after every action: the module's tables against the model, the thrusters
// and sound calls against what the model says the module must have done, and the invariants.
#include "harness_state.h"

#include "core/slot_tables.h"

#include <string.h>

#include <algorithm>
#include <sstream>

namespace model {

namespace {

// Exact equality: the model computes with the same expressions, so no tolerance is needed.
bool Same(double a, double b) { return a == b || (a != a && b != b); }

// Ints and flags go through the same double parameters as times and thrusts, so a flag prints as a
// number. CheckModuleValues passes slot -1 for values that belong to no slot.
std::string Field(int slot, const char* name, double module, double model)
{
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart. With the stream's default
    // of six, 0.1 + 0.2 and 0.3 would both print as 0.3, and a failure found by exact comparison
    // would show two equal numbers.
    out.precision(17);
    out << "slot " << slot << " " << name << ": module " << module << ", model " << model;
    return out.str();
}

}  // namespace

void State::CheckAll()
{
    // Once a failure is recorded, later calls compare nothing, so the report stays with the action
    // that first went wrong.
    if (!failure.empty()) return;
    CheckList();
    CheckModuleValues();
    CheckEvents();
    CheckLevels();
    CheckSound();
    CheckBox();
    // The model decides which comparison applies. With the tables set up, slots are held against
    // the model's. Without them, they are held against the defaults, but only after some session
    // has ended. Before the first session end neither branch runs.
    if (world->Initialised()) {
        CheckSlots();
        CheckInvariants();
    } else if (sessionEnds > 0) {
        CheckForgotten();
    }
}

void State::CheckList()
{
    // The lengths are compared first, so each index in the loop below exists in both lists. The
    // loop compares the vessel pointers by position, so the same vessels in another order also
    // fail.
    if (host::VesselCount() != VesselCount()) return Fail("the host's list and the tracked list differ in length");
    for (int i = 0; i < VesselCount(); ++i) {
        if (host::VesselAt(i) != tracked[i].vessel) return Fail("the host's list and the tracked list differ at " + std::to_string(i));
    }
}

void State::CheckSlots()
{
    if (vesselRoster.count != world->RosterCount()) {
        return Fail("roster count: module " + std::to_string(vesselRoster.count) + ", model " + std::to_string(world->RosterCount()));
    }
    // All MAX_VESSELS slots are compared, including those past the roster's count, so the model
    // must give records for unused slots too. A value left behind in a slot no vessel owns is
    // therefore found.
    for (int i = 0; i < MAX_VESSELS && failure.empty(); ++i) CheckSlot(i, world->Slot(i));
}

// Also used by CheckForgotten, which passes default records in place of the model's. The else-if
// chain reports just the first field that differs, with the state leading because a wrong state
// usually explains the wrong values after it. Module flags are reduced to zero or nonzero before
// they meet the model's bools.
void State::CheckSlot(int i, const Records& r)
{
    const SequenceSlot& s = sequenceSlots[i];
    const AnnunciatorSlot& a = annunciatorSlots[i];
    const PanelSlot& p = panelSlots[i];
    if (s.state != r.state) Fail(Field(i, "state", s.state, r.state));
    else if (!Same(s.coastTime, r.coastTime)) Fail(Field(i, "coastTime", s.coastTime, r.coastTime));
    else if (!Same(s.burnTime, r.burnTime)) Fail(Field(i, "burnTime", s.burnTime, r.burnTime));
    else if (!Same(s.mainThrust, r.mainThrust)) Fail(Field(i, "mainThrust", s.mainThrust, r.mainThrust));
    else if (!Same(s.hoverThrust, r.hoverThrust)) Fail(Field(i, "hoverThrust", s.hoverThrust, r.hoverThrust));
    else if (!Same(s.ignitionTime, r.ignitionTime)) Fail(Field(i, "ignitionTime", s.ignitionTime, r.ignitionTime));
    else if (!Same(s.burnEndTime, r.burnEndTime)) Fail(Field(i, "burnEndTime", s.burnEndTime, r.burnEndTime));
    else if ((a.ignitionLamp != 0) != r.ignitionLamp) Fail(Field(i, "ignitionLamp", a.ignitionLamp, r.ignitionLamp));
    else if ((a.abortLamp != 0) != r.abortLamp) Fail(Field(i, "abortLamp", a.abortLamp, r.abortLamp));
    else if (a.cue != r.cue) Fail(Field(i, "cue", a.cue, r.cue));
    else if ((a.cuePlaying != 0) != r.cuePlaying) Fail(Field(i, "cuePlaying", a.cuePlaying, r.cuePlaying));
    else if (!Same(a.abortStamp, r.abortStamp)) Fail(Field(i, "abortStamp", a.abortStamp, r.abortStamp));
    else if ((p.showCoast != 0) != r.showCoast) Fail(Field(i, "showCoast", p.showCoast, r.showCoast));
    else if ((p.showBurn != 0) != r.showBurn) Fail(Field(i, "showBurn", p.showBurn, r.showBurn));
    else if ((p.mainEnabled != 0) != r.mainEnabled) Fail(Field(i, "mainEnabled", p.mainEnabled, r.mainEnabled));
    else if ((p.hoverEnabled != 0) != r.hoverEnabled) Fail(Field(i, "hoverEnabled", p.hoverEnabled, r.hoverEnabled));
    else if (p.cursor != r.cursor) Fail(Field(i, "cursor", p.cursor, r.cursor));
    for (int line = 0; line < 5 && failure.empty(); ++line) {
        if ((p.highlight[line] != 0) != r.highlight[line]) Fail(Field(i, "highlight", line, r.highlight[line]));
    }
}

// What holds in every slot, whatever the model says: the clock shows exactly one line, the IGNITION
// lamp is lit only during a countdown, the cursor stands on a line.
void State::CheckInvariants()
{
    // This covers unused slots as well, so the values a slot starts with must keep these rules
    // too.
    for (int i = 0; i < MAX_VESSELS; ++i) {
        const PanelSlot& p = panelSlots[i];
        // Equal truth values mean both lines or neither: 1 and 0 passes, 0 and 0 fails, 1 and 1
        // fails.
        if ((p.showCoast != 0) == (p.showBurn != 0)) return Fail("slot " + std::to_string(i) + ": not exactly one of showCoast and showBurn");
        if (annunciatorSlots[i].ignitionLamp != 0 && sequenceSlots[i].state != STATE_COUNTDOWN) {
            return Fail("slot " + std::to_string(i) + ": IGNITION lit outside a countdown");
        }
        if (p.cursor < 0 || p.cursor > 4) return Fail("slot " + std::to_string(i) + ": cursor off lines 0 to 4");
    }
    // The bound is the model's roster count, which CheckSlots compares with the module's own count
    // before this runs.
    for (int i = 0; i < world->RosterCount(); ++i) {
        if (vesselRoster.names[i] != static_cast<const char*>(world->IdentityAtRoster(i))) {
            return Fail("roster entry " + std::to_string(i) + " names another vessel than the model's");
        }
    }
}

void State::CheckModuleValues()
{
    // The flag has the opposite sense to the model's answer: notYetDrawn at 1 with Initialised()
    // false gives false on both sides and passes. notYetConnected below is inverted in the same
    // way, but is held against whether this session has drawn.
    if ((notYetDrawn == 0) != world->Initialised()) return Fail("notYetDrawn against the model");
    if ((blink != 0) != world->BlinkPhase()) return Fail("blink against the model");
    if (!Same(lastBlinkToggle, world->LastBlinkToggle())) return Fail(Field(-1, "lastBlinkToggle", lastBlinkToggle, world->LastBlinkToggle()));
    if (!Same(simTime, world->SimTime())) return Fail(Field(-1, "simTime", simTime, world->SimTime()));
    if (mfdWidth != world->MfdWidth()) return Fail("mfdWidth against the model");
    if ((notYetConnected == 0) != world->DrawnThisSession()) return Fail("notYetConnected against the model");
    if ((resumedTimesPending != 0) != world->TimesPending()) return Fail("resumedTimesPending against the model");
    // soundId is looked at only once the session has drawn. From then on it must be zero or more
    // exactly when the harness has the add-on loaded, and negative otherwise.
    if (world->DrawnThisSession() && (soundId >= 0) != (addon != nullptr)) return Fail("soundId does not say whether the add-on is there");
}

void State::CheckEvents()
{
    const EventTable& t = world->Events();
    if (soundEventTable.count != t.count) {
        return Fail("events count: module " + std::to_string(soundEventTable.count) + ", model " + std::to_string(t.count));
    }
    // The whole table is compared, not just the first count records, so entries left over from a
    // longer events file count as a difference.
    for (int k = 0; k < MAX_SOUND_EVENTS; ++k) {
        const SoundEvent& e = soundEventTable.events[k];
        const Event& m = t.events[k];
        // The size limit keeps strncmp inside the record's array even when a name fills it and
        // leaves no room for a terminator.
        if (!Same(e.windowStart, m.windowStart) || !Same(e.windowEnd, m.windowEnd) || e.channel != m.channel ||
            strncmp(e.fileName, m.fileName.c_str(), sizeof e.fileName) != 0) {
            return Fail("events record " + std::to_string(k) + " against the model");
        }
    }
}

void State::CheckLevels()
{
    // Walks every tracked vessel, including those beyond MAX_VESSELS that can have no slot, and
    // runs whether or not the tables are set up. The expected levels include what the pilot set,
    // so a module write to a thruster it should have left alone shows up here.
    for (int i = 0; i < VesselCount(); ++i) {
        const Tracked& t = tracked[i];
        for (size_t k = 0; k < t.main.size(); ++k) {
            if (!Same(host::ThrusterLevel(t.vessel, THGROUP_MAIN, static_cast<int>(k)), t.main[k])) {
                return Fail("vessel " + std::to_string(i) + " main thruster " + std::to_string(k) + " level against the model");
            }
        }
        for (size_t k = 0; k < t.hover.size(); ++k) {
            if (!Same(host::ThrusterLevel(t.vessel, THGROUP_HOVER, static_cast<int>(k)), t.hover[k])) {
                return Fail("vessel " + std::to_string(i) + " hover thruster " + std::to_string(k) + " level against the model");
            }
        }
    }
}

// The add-on's log since the last check, connects left out, against the calls the model made.
void State::CheckSound()
{
    // Taken before the early return, so the model's calls are collected at each check even when
    // there is no add-on log to compare them with.
    std::vector<SoundCall> expected = world->TakeSoundCalls();
    if (callCount == nullptr || callAt == nullptr) return;
    std::vector<SoundCall> logged;
    const int count = callCount();
    // loggedCalls is a member and carries the reading position from one check to the next. With
    // loggedCalls at 12 and a count of 15, entries 12, 13 and 14 are read and the next check
    // starts at 15. If the add-on's log is emptied, loggedCalls must go back to 0 with it, or new
    // entries would be passed over.
    for (; loggedCalls < count; ++loggedCalls) {
        const SoundAddonCall* call = callAt(loggedCalls);
        if (call == nullptr || call->op == 0) continue;
        // Text is kept for op 1 alone. Other calls are logged with an empty text, so the model
        // must record them that way to match.
        logged.push_back({call->op, call->slot, call->op == 1 ? call->text : ""});
    }
    if (logged.size() != expected.size()) {
        return Fail("the module made " + std::to_string(logged.size()) + " sound calls, the model " + std::to_string(expected.size()));
    }
    for (size_t k = 0; k < logged.size(); ++k) {
        if (!(logged[k] == expected[k])) return Fail("sound call " + std::to_string(k) + " against the model");
    }
}

void State::CheckBox()
{
    const bool open = host::InputBoxOpen();
    const Box box = world->PendingBox();
    if (open != (box != Box::None)) return Fail(std::string("an input box is ") + (open ? "open" : "not open") + " against the model");
    // One title identifies the sound events box. Any other title must go with some other kind of
    // pending box, without telling those kinds apart.
    if (open && (host::InputBoxTitle() == "Sound Events File") != (box == Box::SoundEvents)) {
        Fail("the open box \"" + host::InputBoxTitle() + "\" is not the model's");
    }
}

// ---- the host's sessions ----------------------------------------------------------------------------

// A session ended and the tables are not set up in this one: they are as at load.
void State::CheckForgotten()
{
    if (notYetDrawn == 0) return Fail("the tables are set up in a session that neither drew nor resumed a run");
    if (vesselRoster.count != 0) return Fail("the roster outlived the session");
    // Default-constructed Records stand for a slot as it is at load, so their initial values must
    // stay in step with the module's.
    const Records defaults;
    for (int i = 0; i < MAX_VESSELS && failure.empty(); ++i) CheckSlot(i, defaults);
    if (!failure.empty()) failure = "a slot outlived the session: " + failure;
}

namespace {

// Any state other than countdown or burn reads as setup. CheckResumed also passes the module's own
// state here, so module and model must number their states alike, as the direct state comparisons
// require too.
const char* StateWord(int state) { return state == COUNTDOWN ? "countdown" : state == BURN ? "burn" : "setup"; }

// Each line of text with the blanks at its ends cut, as the host's reader gives it.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find_first_not_of(" \t\r");
        const size_t last = line.find_last_not_of(" \t\r");
        // For "  END \r", first is 2 and last is 4, giving the three characters "END". A line of
        // blanks has no first character and becomes an empty string, since substr from npos would
        // throw.
        lines.push_back(first == std::string::npos ? std::string() : line.substr(first, last - first + 1));
    }
    return lines;
}

}  // namespace

// The module's block of a saved scenario against the model's: a version item first, then a VESSEL item
// for each vessel the model keeps, in list order, naming it and its state (the harness's names need no
// escapes).
void State::CheckBlock(const std::string& savedText, const std::vector<SavedVessel>& block)
{
    const std::vector<std::string> lines = LinesOf(savedText);
    const auto begin = std::find(lines.begin(), lines.end(), "BEGIN_RiderMFD");
    if (begin == lines.end()) return Fail("the save holds no block of the module");
    // The items are the lines after the block's opening up to the next line that is exactly "END";
    // a longer word that starts with END does not close it. If no such line follows, the rest of
    // the text is taken.
    std::vector<std::string> items(begin + 1, std::find(begin, lines.end(), "END"));
    if (items.empty() || items[0].compare(0, 8, "VERSION ") != 0) return Fail("the module's block does not begin with its version");
    // With the version removed, items[k] lines up with block[k].
    items.erase(items.begin());
    if (items.size() != block.size()) {
        return Fail("the module saved " + std::to_string(items.size()) + " lines of vessels, the model keeps " +
                    std::to_string(block.size()) + " vessels");
    }
    for (size_t k = 0; k < items.size(); ++k) {
        // The trailing space makes the state match as a whole word and requires more text after
        // it, because LinesOf has cut the blanks at the line's end. What follows the state is not
        // compared.
        const std::string expected = "VESSEL name=" + block[k].name + " state=" + StateWord(block[k].state) + " ";
        if (items[k].compare(0, expected.size(), expected) != 0) {
            return Fail("saved line " + std::to_string(k) + " \"" + items[k] + "\", the model's begins \"" + expected + "\"");
        }
    }
}

// No engine fires on a level the module set without a burn of the vessel's own slot: after a resume
// the host restores the saved levels, and only the resumed burn can cut them.
void State::CheckNoStrayBurn()
{
    for (int i = 0; i < VesselCount() && failure.empty(); ++i) {
        const Tracked& t = tracked[i];
        bool lit = false;
        // A thruster counts only if the module was the last to set it and its level is not zero,
        // so an engine the pilot lit is no stray burn.
        for (size_t k = 0; k < t.main.size(); ++k) lit = lit || (t.mainByModule[k] && host::ThrusterLevel(t.vessel, THGROUP_MAIN, static_cast<int>(k)) != 0.0);
        for (size_t k = 0; k < t.hover.size(); ++k) lit = lit || (t.hoverByModule[k] && host::ThrusterLevel(t.vessel, THGROUP_HOVER, static_cast<int>(k)) != 0.0);
        if (!lit) continue;
        const std::string which = "vessel " + std::to_string(i) + " (\"" + host::NameOf(t.vessel) + "\")";
        // The order of these tests matters. The roster and slots mean something only once the
        // tables are set up, and the index must be known to lie below MAX_VESSELS and the roster's
        // count before names[i] is read.
        if (notYetDrawn != 0) Fail(which + " fires on the module's levels with no tables set up");
        else if (i >= MAX_VESSELS) Fail(which + ", beyond the slots, fires on the module's levels");
        else if (vesselRoster.count <= i || vesselRoster.names[i] != host::NameOf(t.vessel)) Fail(which + " fires on the module's levels and owns no slot");
        else if (sequenceSlots[i].state != STATE_BURN) Fail(which + " fires on the module's levels with no burn in its slot");
    }
}

// Right after a resume: no stray burn, and each served vessel's slot holds the records saved for that
// very vessel (the host makes the saved list again in its order, so it is the vessel saved at the same
// index) or the defaults, never another vessel's.
void State::CheckResumed(const std::vector<SavedVessel>& block)
{
    CheckNoStrayBurn();
    const int served = std::min(VesselCount(), MAX_VESSELS);
    for (int i = 0; i < served && failure.empty(); ++i) {
        SavedVessel own;
        // The search goes by the saved index, not by position in the block, because the block
        // holds only the vessels that were kept. With one entry of index 2, vessels 0 and 1 are
        // compared with a default SavedVessel and vessel 2 with that entry.
        for (const SavedVessel& v : block) {
            if (v.index == i) own = v;
        }
        // Tables that are not set up are right only if nothing worth keeping was saved for this
        // vessel, and then there is no slot to compare.
        if (notYetDrawn != 0) {
            if (ReferenceModel::Kept(own)) Fail("the records saved for vessel " + std::to_string(i) + " were not resumed");
            continue;
        }
        const SequenceSlot& s = sequenceSlots[i];
        const AnnunciatorSlot& a = annunciatorSlots[i];
        const PanelSlot& p = panelSlots[i];
        // The saved remaining times must come back as the slot's coastTime and burnTime: 90 left
        // of the coast means a coastTime of exactly 90. ignitionTime, burnEndTime, the IGNITION
        // lamp and the cue are not part of this comparison.
        bool same = s.state == own.state && Same(s.coastTime, own.coastLeft) && Same(s.burnTime, own.burnLeft) &&
                    Same(s.mainThrust, own.mainThrust) && Same(s.hoverThrust, own.hoverThrust) &&
                    (p.mainEnabled != 0) == own.mainEnabled && (p.hoverEnabled != 0) == own.hoverEnabled &&
                    (p.showBurn != 0) == own.showBurn && p.cursor == own.cursor && (a.abortLamp != 0) == own.abortLamp;
        for (int line = 0; line < 5; ++line) same = same && (p.highlight[line] != 0) == own.highlight[line];
        if (!same) {
            Fail("vessel " + std::to_string(i) + " (\"" + host::NameOf(tracked[i].vessel) + "\") resumed with records not saved for it (saved " +
                 (ReferenceModel::Kept(own) ? std::string(StateWord(own.state)) : std::string("none")) + ", slot " + StateWord(s.state) + ")");
        }
    }
}

// Right after a restart: nothing fires, nothing is set up.
void State::CheckRestarted()
{
    for (int i = 0; i < VesselCount() && failure.empty(); ++i) {
        const Tracked& t = tracked[i];
        for (int group : {THGROUP_MAIN, THGROUP_HOVER}) {
            // Asks the host for the thruster count and accepts no level but zero, whoever set it.
            // This is stricter than CheckNoStrayBurn, which looks only at levels the module set.
            for (int k = 0; k < host::ThrusterCount(t.vessel, group); ++k) {
                if (host::ThrusterLevel(t.vessel, group, k) != 0.0) Fail("an engine fires at the scenario's start again");
            }
        }
    }
    if (notYetDrawn == 0) Fail("the tables are set up at the scenario's start again");
}

}  // namespace model
