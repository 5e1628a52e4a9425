// The reference model. Written from what the module must do, step by step, with its own types and its
// own reader and number conversion; the floating-point expressions are the ones the module is held to
// (remaining = ignitionTime - now, burnEndTime = now + burnTime, ...), so boundaries agree exactly.
#include "reference_model.h"

#include "key_codes.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace model {

namespace {

const char ABORT_WAVE[] = "Sound/Rozez_UZA/Abort.WAV";
constexpr int ABORT_CHANNEL = 2;
constexpr size_t LINE_LIMIT = 49;
constexpr size_t NAME_LIMIT = 34;
constexpr double TIME_LIMIT = 359999.0;   // s: the longest coast or burn time an entry takes
constexpr double ABORT_TIME = 6.0;        // s: how long ABORTED stays lit

// The six characters isspace accepts in the "C" locale, spelled out so that the result depends on
// no locale setting.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// The reader's lines over bytes whose CR LF pairs have become LF, as a text-mode read sees them.
struct Lines {
    std::string bytes;
    size_t at = 0;
    bool ended = false;

    // A line of 49 or more characters is returned in pieces. At exactly 49 its line feed is still
    // unread, so the next call returns an empty line and every later field shifts by one. ended is
    // set only on trying to read past the last byte: a final line with a line feed does not set
    // it, one without does.
    std::string Next()
    {
        std::string line;
        while (!ended && line.size() < LINE_LIMIT) {
            if (at == bytes.size()) {
                ended = true;
                break;
            }
            char c = bytes[at++];
            if (c == '\n') break;
            line.push_back(c);
        }
        return line.substr(0, strnlen(line.c_str(), line.size()));   // text ends at a NUL
    }
};

std::string TextMode(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Only a CR directly before an LF is dropped. A lone CR stays, and CR CR LF becomes CR LF.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out.push_back(bytes[i]);
    }
    return out;
}

}  // namespace

// The number is cut out by hand so that strtod never sees hexadecimal, "inf" or "nan". Text after
// the number is ignored, and text without a number gives 0.
double Decimal(const char* text)
{
    const char* p = text;
    while (Blank(*p)) ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    bool digits = false;
    while (Digit(*p)) { ++p; digits = true; }
    if (*p == '.') {
        ++p;
        while (Digit(*p)) { ++p; digits = true; }
    }
    if (!digits) return 0.0;
    if (*p == 'e' || *p == 'E') {
        // The exponent counts only if a digit follows it: "1e" and "1e+" both read as 1.
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (Digit(*q)) {
            while (Digit(*q)) ++q;
            p = q;
        }
    }
    // Only plain decimal text is left, which strtod converts the same in the "C" locale.
    std::string number(start, p);
    return strtod(number.c_str(), nullptr);
}

int32_t Truncate32(double value)
{
    // The bounds are open because the cast drops the fraction: 2147483647.9 still fits as
    // 2147483647. Written as a negation, the test also catches NaN, for which the cast would be
    // undefined.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Returns the number of records read, or -1 for a refused file. Records are written straight into
// the caller's array, so a refusal leaves the ones read so far in place.
int ReadEvents(const std::string& bytes, Event (&events)[EVENTS])
{
    Lines lines{TextMode(bytes)};
    for (int n = 0; n < EVENTS; ++n) {
        Event& e = events[n];
        lines.Next();
        e.windowStart = Decimal(lines.Next().c_str());
        e.windowEnd = Decimal(lines.Next().c_str());
        std::string path = lines.Next();
        // Windows are in remaining time, which counts down, so the start is the larger number.
        // Equal ends are allowed and make a window of a single instant, such as 2 to 2.
        if (e.windowEnd > e.windowStart) return -1;
        e.fileName = path;
        e.channel = Truncate32(Decimal(lines.Next().c_str()));
        // Only the upper side is checked. A negative channel loads, and PlayCue later drops its
        // calls.
        if (e.channel > 1) return -1;
        lines.Next();
        // Text ending in a full empty line has not ended yet, so one more record of zeros is read:
        // four such records count as five, and an empty file as one. Without the last line feed
        // the four count as four.
        if (lines.ended) return n + 1;
    }
    return EVENTS;
}

void ReferenceModel::Load(const std::optional<std::string>& defaultEvents)
{
    int n = defaultEvents ? ReadEvents(*defaultEvents, events_.events) : -1;
    events_.count = n < 0 ? 0 : n;
    loadEvents_ = events_;
}

void ReferenceModel::DisplayConstructed(uint32_t width)
{
    // Each new display restarts the blink, so the next flip comes at least one second after this
    // moment.
    blink_ = false;
    lastBlinkToggle_ = world_.Time();
    mfdWidth_ = width;
}

void ReferenceModel::Drawn()
{
    drawn_ = true;
    // Every redraw shows the focus vessel's own records: the tables follow the list first.
    if (initialised_) {
        Reconcile(world_.VesselCount());
        return;
    }
    SetUpTables();
}

// The tables as the session's first draw (or a resume) sets them up: the served vessels of the list,
// each with the defaults.
void ReferenceModel::SetUpTables()
{
    initialised_ = true;
    roster_.clear();
    records_.clear();
    int n = std::min(world_.VesselCount(), SLOTS);
    for (int i = 0; i < n; ++i) {
        roster_.push_back(world_.IdentityAt(i));
        records_[roster_.back()] = Records();
    }
    for (Records& r : orphans_) r = Records();
}

const Records& ReferenceModel::Slot(int i) const
{
    // Records belong to the vessel, not to the index, so they follow it when its place in the list
    // changes.
    if (i < RosterCount()) return records_.at(roster_[i]);
    return orphans_[i];
}

Records* ReferenceModel::Owned(int slot)
{
    if (slot < 0 || slot >= RosterCount()) return nullptr;
    return &records_.at(roster_[slot]);
}

// The slot must be below SLOTS. Take the reference after Reconcile, never before: Reconcile
// replaces the map, and an older reference would dangle.
Records& ReferenceModel::Writable(int slot)
{
    Records* owned = Owned(slot);
    return owned != nullptr ? *owned : orphans_[slot];
}

void ReferenceModel::AdoptSlot(int i, const Records& records) { Writable(i) = records; }

int ReferenceModel::FocusSlot()
{
    int f = world_.FocusIndex();
    // A focus vessel beyond the served slots has no records, so it counts as no focus at all.
    if (f < 0 || f >= SLOTS || f >= world_.VesselCount()) return -1;
    return f;
}

std::vector<SoundCall> ReferenceModel::TakeSoundCalls()
{
    std::vector<SoundCall> calls;
    calls.swap(sound_);
    return calls;
}

void ReferenceModel::ReconcileIfInitialised()
{
    if (initialised_) Reconcile(world_.VesselCount());
}

void ReferenceModel::Reconcile(int n)
{
    // A burning vessel that lost its slot but is still listed (beyond the 30) is cut, both groups.
    const int served = std::min(n, SLOTS);
    // Walks the old roster, as only that still knows who was burning. A vessel no longer in the
    // list is passed over: it has no index through which to reach its thrusters.
    for (Identity id : roster_) {
        if (records_.at(id).state != BURN) continue;
        bool kept = false;
        for (int i = 0; i < served && !kept; ++i) kept = world_.IdentityAt(i) == id;
        for (int k = served; k < n && !kept; ++k) {
            if (world_.IdentityAt(k) != id) continue;
            CutOff(k);
            kept = true;
        }
    }
    std::vector<Identity> roster;
    std::map<Identity, Records> records;
    for (int i = 0; i < std::min(n, SLOTS); ++i) {
        Identity id = world_.IdentityAt(i);
        roster.push_back(id);
        auto old = records_.find(id);
        records[id] = old != records_.end() ? old->second : Records();
    }
    // Slots beyond the new list keep what they held.
    for (int j = static_cast<int>(roster.size()); j < SLOTS; ++j) {
        // When three vessels become two, slot 2 keeps the records of the vessel that stood there,
        // even if that vessel has moved up and carries its own copy along. Both steps read the old
        // roster, so the swap comes last.
        if (j < RosterCount()) orphans_[j] = records_.at(roster_[j]);
    }
    roster_.swap(roster);
    records_.swap(records);
}

void ReferenceModel::Step()
{
    if (!initialised_) return;
    const double now = world_.Time();
    simTime_ = now;
    if (timesPending_) StartTiming(now);
    if (now - lastBlinkToggle_ >= 1.0) {
        lastBlinkToggle_ = now;
        blink_ = !blink_;
    }
    const int n = world_.VesselCount();
    coverage_.mostVessels = std::max(coverage_.mostVessels, n);
    Reconcile(n);
    for (int i = 0; i < std::min(n, SLOTS); ++i) AdvanceSlot(i, now);
    const int f = FocusSlot();
    if (f >= 0 && !Writable(f).cuePlaying) PlayCue(f);
}

void ReferenceModel::AdvanceSlot(int i, double now)
{
    Records& r = Writable(i);
    switch (r.state) {
    case SETUP:
        // At exactly 6 seconds the lamp is still lit. The lamp test limits the clearing to an
        // abort that is showing, so other cues in SETUP are left alone.
        if (now - r.abortStamp > 6.0 && r.abortLamp) {
            r.abortLamp = false;
            r.cue = CUE_NONE;
            r.cuePlaying = false;
        }
        break;
    case COUNTDOWN: Countdown(i, r, now); break;
    case BURN: Burn(i, r, now); break;
    default: break;
    }
}

void ReferenceModel::Countdown(int i, Records& r, double now)
{
    const double remaining = r.ignitionTime - now;
    r.coastTime = remaining;
    bool found = false;
    // The first matching record wins and both ends belong to the window. With windows 10 to 9 and
    // 9 to 8, a remaining time of 9 picks the first.
    for (int k = 0; k < events_.count && !found; ++k) {
        const Event& e = events_.events[k];
        if (e.windowEnd <= remaining && remaining <= e.windowStart) {
            r.cue = k;
            found = true;
        }
    }
    // The gap between two windows clears cuePlaying, which lets Step start the next window's cue.
    if (!found) {
        r.cue = CUE_NONE;
        r.cuePlaying = false;
    }
    // The lamp needs an enabled group, and at exactly 2 seconds it is still dark.
    if (remaining < 2.0 && (r.mainEnabled || r.hoverEnabled)) r.ignitionLamp = true;
    if (remaining <= 0.0) {
        // The burn counts from the step that notices ignition, not from the planned moment.
        // Planned for 100 and noticed at 101, a burn of 10 ends at 111 and keeps its full length.
        r.ignitionTime = now;
        r.abortLamp = false;
        r.ignitionLamp = false;
        r.state = BURN;
        r.burnEndTime = now + r.burnTime;
        r.coastTime = 0.0;
        Ignite(i);
        ++coverage_.ignitions;
    }
}

void ReferenceModel::Burn(int i, Records& r, double now)
{
    r.burnTime = r.burnEndTime - now;
    // Read before any cutoff. If the thrusters are already off when the time runs out, that is an
    // abort, not a normal end. After an abort burnTime keeps what was left: end 110, noticed at
    // 105, leaves 5.
    const bool burning = Burning(i);
    if (burning && r.burnTime <= 0.0) {
        r.burnTime = 0.0;
        r.state = SETUP;
        r.ignitionLamp = false;
        CutOff(i);
        ++coverage_.normalEnds;
    } else if (!burning) {
        ++coverage_.aborts;
        r.abortStamp = now;
        r.state = SETUP;
        CutOff(i);
        r.ignitionLamp = false;
        r.abortLamp = true;
        r.cue = CUE_ABORT;
    }
}

void ReferenceModel::Ignite(int i)
{
    Records& r = Writable(i);
    r.showCoast = false;
    r.showBurn = true;
    // Thrust is kept in percent and levels run from 0 to 1, so 75 sets 0.75. A group that is not
    // enabled is left untouched.
    if (r.mainEnabled) {
        for (int k = 0; k < world_.ThrusterCount(i, MAIN_GROUP); ++k) world_.SetLevel(i, MAIN_GROUP, k, r.mainThrust / 100.0);
    }
    if (r.hoverEnabled) {
        for (int k = 0; k < world_.ThrusterCount(i, HOVER_GROUP); ++k) world_.SetLevel(i, HOVER_GROUP, k, r.hoverThrust / 100.0);
    }
}

// Cuts both groups, enabled or not. The index is a place in the world's list and may lie beyond
// the slots, so no records are touched here.
void ReferenceModel::CutOff(int i)
{
    for (int group : {MAIN_GROUP, HOVER_GROUP}) {
        for (int k = 0; k < world_.ThrusterCount(i, group); ++k) world_.SetLevel(i, group, k, 0.0);
    }
}

bool ReferenceModel::Burning(int i)
{
    const Records& r = Writable(i);
    bool result = true;
    // Thruster 0 speaks for its group, and an enabled group without thrusters counts as not
    // burning. With neither group enabled the result is true, so the burn simply runs out its
    // time.
    if (r.mainEnabled && (world_.ThrusterCount(i, MAIN_GROUP) == 0 || world_.Level(i, MAIN_GROUP, 0) == 0.0)) result = false;
    if (r.hoverEnabled && (world_.ThrusterCount(i, HOVER_GROUP) == 0 || world_.Level(i, HOVER_GROUP, 0) == 0.0)) result = false;
    return result;
}

void ReferenceModel::PlayCue(int i)
{
    Records& r = Writable(i);
    auto call = [this](int op, int slot, const std::string& path) {
        // Calls are dropped without a connection or outside slots 0 to 9, but the callers still
        // update cue and cuePlaying.
        if (soundConnected_ && slot >= 0 && slot <= 9) sound_.push_back({op, slot, op == 1 ? path : ""});
    };
    if (r.cue == CUE_STOP_ALL) {
        for (int channel = 0; channel <= ABORT_CHANNEL; ++channel) call(3, channel, "");
        r.cuePlaying = false;
        r.cue = CUE_NONE;
        ++coverage_.stopsOfAllSounds;
    } else if (r.cue == CUE_ABORT) {
        ++coverage_.cuesHandedOver;
        call(1, ABORT_CHANNEL, ABORT_WAVE);
        call(2, ABORT_CHANNEL, "");
        r.cuePlaying = true;
    } else if (r.cue >= 0 && r.cue < events_.count) {
        // Only the records in use are consulted: a reload with fewer records leaves an older cue silent.
        const Event& e = events_.events[r.cue];
        call(1, e.channel, e.fileName);
        call(2, e.channel, "");
        r.cuePlaying = true;
        ++coverage_.cuesHandedOver;
    }
}

void ReferenceModel::MoveCursor(Records& r, int step)
{
    // The old line is cleared before the cursor moves, so one highlight does not become two. The
    // cursor wraps from 0 to 4 and from 4 to 0.
    r.highlight[r.cursor] = false;
    if (step < 0) r.cursor = r.cursor <= 0 ? 4 : r.cursor - 1;
    else r.cursor = r.cursor >= 4 ? 0 : r.cursor + 1;
    r.highlight[r.cursor] = true;
}

KeyAnswer ReferenceModel::RunStop(int slot)
{
    Records& r = Writable(slot);
    const double t = world_.Time();
    simTime_ = t;
    if (r.state == SETUP) {
        r.ignitionTime = t + r.coastTime;
        r.burnEndTime = r.ignitionTime + r.burnTime;
        for (int line = 0; line < 4; ++line) r.highlight[line] = false;
        r.cursor = 4;
        r.showCoast = true;
        r.showBurn = false;
        // Without coast time the burn starts at once instead of at the next step. If both times
        // are zero it goes through a countdown.
        if (r.coastTime == 0.0 && r.burnTime != 0.0) {
            r.state = BURN;
            Ignite(slot);
        } else {
            r.state = COUNTDOWN;
        }
    } else if (r.state == COUNTDOWN) {
        // coastTime keeps the value of the last step, so a countdown of 60 stopped after 20
        // seconds starts again from 40.
        r.state = SETUP;
        r.ignitionLamp = false;
        r.cue = CUE_STOP_ALL;
    } else if (r.state == BURN) {
        CutOff(slot);
        r.abortStamp = t;
        r.abortLamp = true;
        r.cue = CUE_ABORT;
        r.ignitionLamp = false;
        r.state = SETUP;
    }
    return {true, true};
}

KeyAnswer ReferenceModel::Key(uint32_t key)
{
    // Every key first brings the tables in line with the list, as a step would; before the first step
    // of a resumed session it is the moment the resumed runs are timed from.
    if (initialised_ && timesPending_) StartTiming(world_.Time());
    ReconcileIfInitialised();
    if (key == keys::SOUND_EVENTS) {
        box_ = Box::SoundEvents;
        return {false, false};
    }
    if (key != keys::PREVIOUS && key != keys::NEXT && key != keys::SELECT && key != keys::INPUT &&
        key != keys::RUN_STOP)
        return {false, false};
    const int slot = FocusSlot();
    if (slot < 0) return {true, false};
    Records& r = Writable(slot);
    switch (key) {
    case keys::PREVIOUS:
    case keys::NEXT:
        if (r.state == SETUP) MoveCursor(r, key == keys::PREVIOUS ? -1 : +1);
        return {true, false};
    case keys::SELECT:
        if (r.cursor == 0) { r.showCoast = true; r.showBurn = false; }
        if (r.cursor == 1) { r.showBurn = true; r.showCoast = false; }
        if (r.cursor == 2) r.mainEnabled = !r.mainEnabled;
        if (r.cursor == 3) r.hoverEnabled = !r.hoverEnabled;
        return {true, false};
    case keys::INPUT:
        if (r.state == SETUP && r.cursor >= 0 && r.cursor <= 3) box_ = Box::Value;
        return {true, false};
    default: return RunStop(slot);
    }
}

KeyAnswer ReferenceModel::Button(int button, int event)
{
    static const uint32_t buttonKeys[6] = {keys::RUN_STOP, keys::NEXT, keys::PREVIOUS, keys::SELECT, keys::INPUT,
                                           keys::SOUND_EVENTS};
    // Bit 0 of the event must be set. The range test also guards the table of six keys.
    if ((event & 1) == 0 || button < 0 || button > 5) return {false, false};
    return Key(buttonKeys[button]);
}

bool ReferenceModel::Confirm(const std::string& text, const std::map<std::string, std::string>& files)
{
    const Box box = box_;
    box_ = Box::None;
    if (box != Box::None) {
        if (initialised_ && timesPending_) StartTiming(world_.Time());
        ReconcileIfInitialised();
    }
    if (box == Box::Value) {
        const int slot = FocusSlot();
        if (slot < 0) return false;
        Records& r = Writable(slot);
        const double value = Decimal(text.c_str());
        const double maximum = r.cursor <= 1 ? 359999.0 : 100.0;
        if (r.cursor < 0 || r.cursor > 3 || !(value >= 0.0 && value <= maximum)) {
            ++coverage_.entriesRefused;
            return false;
        }
        double* field[4] = {&r.coastTime, &r.burnTime, &r.mainThrust, &r.hoverThrust};
        *field[r.cursor] = value;
        ++coverage_.entriesTaken;
        return true;
    }
    if (box == Box::SoundEvents) {
        // A name longer than the path holds, or one that climbs out of the sound folder, is refused
        // before anything is read.
        const bool climbs = text.find("..") != std::string::npos;
        const bool absolute = !text.empty() && (text[0] == '/' || text[0] == '\\');
        // The module refuses a name while the focus vessel has no slot (its choice: a load needs none).
        if (FocusSlot() < 0) return false;
        if (text.size() > NAME_LIMIT || climbs || absolute) return false;
        auto file = files.find(text);
        int n = file != files.end() ? ReadEvents(file->second, events_.events) : -1;
        events_.count = n < 0 ? 0 : n;
        ++(n < 0 ? coverage_.failedEventLoads : coverage_.eventLoads);
        return n >= 0;
    }
    return false;
}

// ---- the host's sessions ----------------------------------------------------------------------------

void ReferenceModel::VesselDeleted(Identity identity)
{
    if (!initialised_) return;
    // Its position keeps no identity until the next reconciliation, and the defaults: nothing of it
    // is left for a vessel made later at the same address. Its engines are not touched.
    for (Identity& id : roster_) {
        if (id != identity) continue;
        records_.erase(identity);
        id = nullptr;
        records_[nullptr] = Records();
    }
}

namespace {

// A time left as a save keeps it: none when the step has not caught up with it yet (T-0 or the
// burn's end passed since the last step), never more than an entry takes.
double Left(double time, double limit)
{
    if (!(time > 0.0)) return 0.0;
    return std::min(time, limit);
}

}  // namespace

SavedVessel ReferenceModel::Keep(const Records& r, double now) const
{
    SavedVessel v;
    v.state = r.state;
    v.coastLeft = Left(r.state == COUNTDOWN ? r.ignitionTime - now : r.coastTime, TIME_LIMIT);
    v.burnLeft = Left(r.state == BURN ? r.burnEndTime - now : r.burnTime, TIME_LIMIT);
    v.mainThrust = r.mainThrust;
    v.hoverThrust = r.hoverThrust;
    v.mainEnabled = r.mainEnabled;
    v.hoverEnabled = r.hoverEnabled;
    v.showBurn = r.showBurn;
    v.cursor = r.cursor;
    std::copy(std::begin(r.highlight), std::end(r.highlight), std::begin(v.highlight));
    v.abortLamp = r.abortLamp;
    v.abortLeft = r.abortLamp ? Left(ABORT_TIME - (now - r.abortStamp), ABORT_TIME) : 0.0;
    return v;
}

bool ReferenceModel::Kept(const SavedVessel& v)
{
    const SavedVessel d;
    return v.state != d.state || v.coastLeft != d.coastLeft || v.burnLeft != d.burnLeft ||
           v.mainThrust != d.mainThrust || v.hoverThrust != d.hoverThrust || v.mainEnabled != d.mainEnabled ||
           v.hoverEnabled != d.hoverEnabled || v.showBurn != d.showBurn || v.cursor != d.cursor ||
           !std::equal(std::begin(v.highlight), std::end(v.highlight), std::begin(d.highlight)) ||
           v.abortLamp != d.abortLamp;
}

std::vector<SavedVessel> ReferenceModel::Save()
{
    // The burns as the tables hold them before the save brings them in line with the list (as every entry
    // that reads them does): one pushed beyond the served vessels since the last step is cut in this
    // session, and saved all the same, after the served ones, so that the resume cuts the engines the
    // host saved firing.
    std::vector<std::pair<Identity, Records>> burns;
    if (initialised_) {
        for (Identity id : roster_) {
            if (records_.at(id).state == BURN) burns.emplace_back(id, records_.at(id));
        }
    }
    const double now = timesPending_ ? 0.0 : world_.Time();
    ReconcileIfInitialised();
    std::vector<SavedVessel> block = Block();
    const int n = world_.VesselCount();
    for (const auto& burn : burns) {
        for (int k = SLOTS; k < n; ++k) {
            if (world_.IdentityAt(k) != burn.first) continue;
            SavedVessel v = Keep(burn.second, now);
            v.name = world_.NameAt(k);
            v.index = k;
            for (int j = 0; j < k; ++j) v.sameNameAhead += world_.NameAt(j) == v.name ? 1 : 0;
            block.push_back(v);
            break;
        }
    }
    return block;
}

std::vector<SavedVessel> ReferenceModel::Block() const
{
    std::vector<SavedVessel> block;
    if (!initialised_) return block;
    // Before the first step of a resumed session no time has passed in the resumed runs.
    const double now = timesPending_ ? 0.0 : world_.Time();
    // The served vessels of the list, each with its records (a vessel new to the tables: the defaults),
    // as a reconciliation would give them.
    const int served = std::min(world_.VesselCount(), SLOTS);
    for (int i = 0; i < served; ++i) {
        const auto own = records_.find(world_.IdentityAt(i));
        SavedVessel v = Keep(own != records_.end() ? own->second : Records(), now);
        if (!Kept(v)) continue;
        v.name = world_.NameAt(i);
        v.index = i;
        for (int j = 0; j < i; ++j) v.sameNameAhead += world_.NameAt(j) == v.name ? 1 : 0;
        block.push_back(v);
    }
    return block;
}

void ReferenceModel::EndSession()
{
    initialised_ = false;
    drawn_ = false;
    timesPending_ = false;
    roster_.clear();
    records_.clear();
    for (Records& r : orphans_) r = Records();
    blink_ = false;
    lastBlinkToggle_ = 0.0;
    simTime_ = 0.0;
    mfdWidth_ = 0;
    events_ = loadEvents_;
    box_ = Box::None;
    soundConnected_ = false;
}

void ReferenceModel::Resume(const std::vector<SavedVessel>& block)
{
    const int served = std::min(world_.VesselCount(), SLOTS);
    for (const SavedVessel& v : block) {
        // The host makes the saved vessels again in the order of the save: the vessel is the one at
        // the same place among the listed vessels of its name. Listed beyond the served ones, a burn is
        // cut as a burn pushed out is, and nothing else of it kept.
        int found = -1;
        for (int i = 0, seen = 0; i < world_.VesselCount() && found < 0; ++i) {
            if (world_.NameAt(i) != v.name) continue;
            if (seen++ == v.sameNameAhead) found = i;
        }
        if (found < 0) continue;
        if (found >= served) {
            if (v.state == BURN) CutOff(found);
            continue;
        }
        if (!initialised_) {
            SetUpTables();
            timesPending_ = true;
        }
        // Times relative to the session's first step (StartTiming makes them the clock's).
        Records& r = records_.at(roster_[found]);
        r = Records();
        r.state = v.state;
        r.coastTime = v.coastLeft;
        r.burnTime = v.burnLeft;
        r.mainThrust = v.mainThrust;
        r.hoverThrust = v.hoverThrust;
        const double firstStep = 0.0;
        if (v.state == COUNTDOWN) {
            r.ignitionTime = firstStep + v.coastLeft;
            r.burnEndTime = r.ignitionTime + v.burnLeft;
        } else if (v.state == BURN) {
            r.ignitionTime = firstStep;
            r.burnEndTime = firstStep + v.burnLeft;
        }
        r.abortLamp = v.abortLamp;
        if (v.abortLamp) r.abortStamp = firstStep - (ABORT_TIME - v.abortLeft);   // as old as at the save
        r.mainEnabled = v.mainEnabled;
        r.hoverEnabled = v.hoverEnabled;
        r.showBurn = v.showBurn;
        r.showCoast = !v.showBurn;
        r.cursor = v.cursor;
        std::copy(std::begin(v.highlight), std::end(v.highlight), std::begin(r.highlight));
        ++coverage_.runsResumed;
        if (v.state == COUNTDOWN) ++coverage_.countdownsResumed;
        if (v.state == BURN) ++coverage_.burnsResumed;
        if (v.abortLamp) ++coverage_.abortsResumed;
    }
}

// The resumed runs' times, relative to the session's first step until it comes, become the clock's.
void ReferenceModel::StartTiming(double now)
{
    auto shift = [now](Records& r) {
        r.ignitionTime += now;
        r.burnEndTime += now;
        r.abortStamp += now;
    };
    for (auto& entry : records_) shift(entry.second);
    for (Records& r : orphans_) shift(r);
    timesPending_ = false;
}

}  // namespace model
