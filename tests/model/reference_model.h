// A reference model of the module's per-vessel records, written apart from the module: it shares no
// code with it and keys every vessel's records by the vessel's identity (the address of its name), not
// by its slot. The harness feeds it what the host's world looks like and what the pilot does; the
// model says what the module's tables, thrusters and sound calls must be.
#pragma once

#include <stdint.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace model {

using Identity = const void*;

constexpr int SLOTS = 30;
constexpr int EVENTS = 20;
constexpr int SETUP = 0, COUNTDOWN = 1, BURN = 2;
constexpr int CUE_ABORT = 253, CUE_STOP_ALL = 254, CUE_NONE = 255;
constexpr int MAIN_GROUP = 0, HOVER_GROUP = 2;

// One vessel's records, all three tables' fields together.
struct Records {
    int state = SETUP;
    double coastTime = 0.0, burnTime = 0.0;      // s
    double mainThrust = 100.0, hoverThrust = 100.0;   // percent
    double ignitionTime = 0.0, burnEndTime = 0.0;     // simulation s
    bool ignitionLamp = false, abortLamp = false;
    int cue = CUE_NONE;
    bool cuePlaying = false;
    double abortStamp = 0.0;                     // simulation s
    bool highlight[5] = {true, false, false, false, false};
    bool showCoast = true, showBurn = false;
    bool mainEnabled = true, hoverEnabled = false;
    int cursor = 0;
};

struct Event {
    double windowStart = 0.0, windowEnd = 0.0;
    int32_t channel = 0;
    std::string fileName;
};

struct EventTable {
    Event events[EVENTS];
    int count = 0;
};

// What the events reader must give for these bytes: the result, and the table's records afterwards
// (records are written as they are read, also those of a load that fails).
int ReadEvents(const std::string& bytes, Event (&events)[EVENTS]);

// The decimal conversion of typed values and events lines, and the cut of a channel to 32 bits.
double Decimal(const char* text);
int32_t Truncate32(double value);

// The host's world as the module sees it, asked by the model whenever the module would ask.
class World {
public:
    virtual ~World() = default;
    virtual int VesselCount() = 0;
    virtual Identity IdentityAt(int index) = 0;
    virtual std::string NameAt(int index) = 0;   // the name's text: all that outlives a session
    virtual int FocusIndex() = 0;   // -1 without a focus vessel
    virtual double Time() = 0;
    virtual int ThrusterCount(int index, int group) = 0;
    virtual double Level(int index, int group, int k) = 0;
    virtual void SetLevel(int index, int group, int k, double level) = 0;
};

struct SoundCall {
    int op;        // 1 load, 2 play, 3 stop
    int slot;
    std::string path;   // loads only
    bool operator==(const SoundCall& o) const { return op == o.op && slot == o.slot && path == o.path; }
};

enum class Box { None, Value, SoundEvents };

// A served vessel's records as a save keeps them for the next session: what the pilot finds again after
// a resume. Every time is the time left at the save; what is not here (the cue, IGNITION, the clock
// readings) starts afresh.
struct SavedVessel {
    std::string name;
    int index = 0;            // in the host's list at the save
    int sameNameAhead = 0;    // served vessels of the same name ahead of it in the list
    int state = SETUP;
    double coastLeft = 0.0;   // s: a countdown's time left to T-0, otherwise the coast time
    double burnLeft = 0.0;    // s: a burn's time left, otherwise the burn time
    double mainThrust = 100.0, hoverThrust = 100.0;
    bool mainEnabled = true, hoverEnabled = false;
    bool showBurn = false;
    int cursor = 0;
    bool highlight[5] = {true, false, false, false, false};
    bool abortLamp = false;
    double abortLeft = 0.0;   // s: how long ABORTED stays lit, 0 to 6
};

// What a run went through, so that a test can tell a run that exercised the sequences from one that
// never left setup.
struct Coverage {
    long ignitions = 0, normalEnds = 0, aborts = 0, cuesHandedOver = 0, stopsOfAllSounds = 0;
    long entriesTaken = 0, entriesRefused = 0, eventLoads = 0, failedEventLoads = 0;
    int mostVessels = 0;
    // The host's sessions: the harness counts its session actions, the model the runs a resume took.
    long quickSaves = 0, resumes = 0, restarts = 0;
    long runsResumed = 0, countdownsResumed = 0, burnsResumed = 0, abortsResumed = 0;
};

struct KeyAnswer {
    bool consumed = false;
    bool redraw = false;      // R/S asks for a redraw at once
};

class ReferenceModel {
public:
    explicit ReferenceModel(World& world) : world_(world) {}

    // opcDLLInit with the default events file's bytes (none: it does not open).
    void Load(const std::optional<std::string>& defaultEvents);
    void DisplayConstructed(uint32_t width);
    void Drawn();                 // a redraw of any display
    void Step();                  // opcPreStep
    KeyAnswer Key(uint32_t key);  // the focus display's key handler
    KeyAnswer Button(int button, int event);
    // The pending box is confirmed with text; files maps typed names to the bytes of the file they
    // name (absent: the file does not open).
    bool Confirm(const std::string& text, const std::map<std::string, std::string>& files);
    void Cancel() { box_ = Box::None; }

    // The host's sessions. A deleted vessel's records are dropped at once (opcDeleteVessel). A save
    // (opcSaveState) gives the block: each served vessel whose records are not all defaults, in list
    // order. The end of a session (opcCloseRenderViewport) puts everything back as at load. A resume
    // (opcLoadState in the next session, its vessels created) gives each served vessel named in the
    // block its own saved records, and sets the tables up at once; their times count from the
    // session's first step.
    void VesselDeleted(Identity identity);
    std::vector<SavedVessel> Save();
    // The block a save would write now, changing nothing.
    std::vector<SavedVessel> Block() const;
    void EndSession();
    void Resume(const std::vector<SavedVessel>& block);
    // Whether a SavedVessel would be written for these records: any kept field not its default.
    static bool Kept(const SavedVessel& saved);

    // The records slot i must hold: those of the vessel that owned it at the last reconciliation, or,
    // for a slot no vessel owns, what it held when it was left.
    const Records& Slot(int i) const;
    int RosterCount() const { return static_cast<int>(roster_.size()); }
    Identity IdentityAtRoster(int i) const { return roster_[i]; }
    EventTable& MutableEvents() { return events_; }
    bool Initialised() const { return initialised_; }
    bool DrawnThisSession() const { return drawn_; }
    bool TimesPending() const { return timesPending_; }
    bool BlinkPhase() const { return blink_; }
    double LastBlinkToggle() const { return lastBlinkToggle_; }
    double SimTime() const { return simTime_; }
    uint32_t MfdWidth() const { return mfdWidth_; }
    const EventTable& Events() const { return events_; }
    Box PendingBox() const { return box_; }
    void SetPendingBox(Box box) { box_ = box; }
    bool SoundConnected() const { return soundConnected_; }
    void SetSoundConnected(bool connected) { soundConnected_ = connected; }
    // Sound calls the module must have made since the last call of this.
    std::vector<SoundCall> TakeSoundCalls();

    const Coverage& Covered() const { return coverage_; }

    // For what the module is free to choose: adopt its records for a slot no vessel owns.
    void AdoptSlot(int i, const Records& records);

private:
    Records* Owned(int slot);            // null for a slot without a live roster entry
    Records& Writable(int slot);
    int FocusSlot();                     // -1 when there is none in the tables
    void Reconcile(int n);
    void ReconcileIfInitialised();
    void SetUpTables();
    void StartTiming(double now);
    SavedVessel Keep(const Records& r, double now) const;
    void AdvanceSlot(int i, double now);
    void Countdown(int i, Records& r, double now);
    void Burn(int i, Records& r, double now);
    void PlayCue(int i);
    void Ignite(int i);
    void CutOff(int i);
    bool Burning(int i);
    KeyAnswer RunStop(int slot);
    void MoveCursor(Records& r, int step);

    World& world_;
    bool initialised_ = false;
    bool drawn_ = false;                         // a display drawn this session (the add-on looked for)
    bool timesPending_ = false;                  // a resume's times still count from the first step
    std::vector<Identity> roster_;               // identities at the last reconciliation, at most 30
    std::map<Identity, Records> records_;        // the roster's vessels' records
    Records orphans_[SLOTS];                     // content of slots that no vessel owns
    bool blink_ = false;
    double lastBlinkToggle_ = 0.0;
    double simTime_ = 0.0;
    uint32_t mfdWidth_ = 0;
    EventTable events_;
    EventTable loadEvents_;                      // as read at load: what every session starts with
    Box box_ = Box::None;
    bool soundConnected_ = false;
    std::vector<SoundCall> sound_;
    Coverage coverage_;
};

}  // namespace model
