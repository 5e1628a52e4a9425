// What the module cannot measure about its burns: when the engines really lit and went out, the
// propellant the tanks lost against the page's prediction, and the delta-v from the rocket equation
// next to the host's integrated one.
#pragma once

#include "timeline.h"

#include <host/host_driver.h>

#include <cstdint>
#include <string>
#include <vector>

// How a burn came to its end, as the host saw the module cut it.
enum class BurnEnd {
    StillBurning,   // lit when the run ended
    Ended,          // cut by the module at the first step at or after its planned end
    Aborted,        // cut by the module at a step that found an engine it lit cut, or before the planned end
    Stopped,        // cut by the module when the pilot pressed R/S
    Removed,        // the vessel left the simulation while it burnt
    PushedOut,      // the vessel was pushed past the module's last slot: the module cut it, dropped its settings
    EndedWithSession,   // lit when the host's session ended at a restart
};
// "still burning", "ended", "aborted", "stopped", "removed", "pushed out", "ended with its session".
const char* BurnEndName(BurnEnd end);

struct BurnRecord {
    std::string vessel;
    double ignition = 0.0, cutoff = 0.0;   // simulation s: the step that set the levels, the step that cut them
    BurnEnd end = BurnEnd::StillBurning;
    double planned = -1.0;                 // s, the burn time the module held when R/S started the run: the
                                           // one entered, or what an aborted or stopped burn left; < 0 unknown
    double predicted = -1.0;               // kg, the sum of the page's two FUEL USE figures of the plan (a start
                                           // changes none of them: they are those shown before R/S); < 0 unknown
    int resumes = -1;                      // the record of the aborted or stopped burn whose time left this one
                                           // burns (no burn time was entered since); -1: none
    bool enginesFoundCut = false;          // Aborted: a step began with the first thruster of a lit group at 0
    double propellantStart = 0.0, propellantEnd = 0.0;   // kg
    double massStart = 0.0, massEnd = 0.0;               // kg
    double deltaVStart = 0.0, deltaVEnd = 0.0;           // m/s, the host's integration
    double step = 0.0;                     // s, the step length when the burn was cut (or at its end)
    double exhaustVelocity = 0.0;          // m/s, isp * efficiency weighted by thrust over the lit thrusters
    bool exhaustKnown = false;
    // The host's sessions (burn_sessions.cpp): the resumes of the session the burn went on through (s;
    // a session's resume, not the pilot's resume of a cut burn above), and a burn whose engines came back
    // firing from a save at the start of its session (its ignition is that start). A burn lit when a
    // restart ended its session ends as EndedWithSession.
    std::vector<double> carriedOver;
    bool fromSave = false;

    bool Open() const { return end == BurnEnd::StillBurning; }
    // Cut before its plan ran out: aborted, stopped, removed, pushed out or ended with its session.
    bool CutEarly() const { return end != BurnEnd::StillBurning && end != BurnEnd::Ended; }
    double RealLength() const { return cutoff - ignition; }
    // real - planned, for a burn that ended at its plan; NaN for any other.
    double CutOffError() const;
    double Used() const { return propellantStart - propellantEnd; }
    double RocketDeltaV() const;           // exhaustVelocity * ln(m0 / m1)
    double IntegratedDeltaV() const { return deltaVEnd - deltaVStart; }
};

// The page prints each FUEL USE figure to 0.1 kg; the prediction adds the two.
constexpr double PREDICTION_ROUNDING = 2 * 0.05;   // kg, the most the sum can be off by its rounding

class BurnTracker {
public:
    // A module set a thruster (the host's event hook): a level above 0 opens a burn. The module's cut of
    // a burn's last lit thruster between steps (R/S) closes it as stopped.
    void ThrusterSet(host::Vessel* vessel, int group, double level, double t, bool inStep);
    // Before each step: notes each burn whose engines the step will find cut (the first thruster of a
    // group the module lit stands at 0), as the module looks at them.
    void BeforeStep();
    // After each step: finds the exhaust velocity of burns just lit, closes burns whose main and hover
    // thrusters all stand at 0 (ended, aborted or pushed out).
    void AfterStep(double t);
    // At the end of the run: burns still lit are measured up to t and stay still burning.
    void EndOfRun(double t);
    // Before a vessel leaves the list.
    void VesselLeaving(host::Vessel* vessel, double t);
    // The pilot entered a burn time for the vessel: what an earlier burn left is gone.
    void BurnTimeEntered(host::Vessel* vessel);
    // The step length from now on (a step action changes it).
    void SetStep(double step) { step_ = step; }
    // The plan of a vessel whose run R/S has just started at time t: the module's burn time then, and the
    // page's prediction. A run without coast lights its engines within R/S itself, before the page that
    // shows the plan is drawn: a burn of the vessel lit at t takes the plan then.
    void Plan(host::Vessel* vessel, double burnTime, double predictedKg, double t);
    // A session ends at t, before the host frees its vessels. Kept (a resume): the burns still lit and
    // the plans go on into the next session, to the vessels of their names; not kept (a restart): the
    // burns end at t with the session and the plans are dropped.
    void SessionEnding(double t, bool kept);
    // A session started at t: what was kept finds its vessels (a burn whose vessel is not there left
    // the simulation at the end), and a vessel that fires from the start (the host restored the levels
    // of a save) without a burn opens one of its own.
    void SessionStarted(double t);
    const std::vector<BurnRecord>& Records() const { return records_; }

private:
    struct Open {
        host::Vessel* vessel;
        size_t record;
        // The exhaust velocity as last worked out, at the vessel's count of level stores then: the
        // levels alone change it, so it is worked out again only after the count moved.
        double exhaust;
        uint64_t levelStores;
        bool workedOut;      // exhaust and levelStores hold a result
        unsigned litGroups;  // bit per group the module set above 0: 1 main, 2 hover
        bool enginesOut;     // the step under way began with a lit group's first thruster at 0
    };
    double ExhaustVelocityOf(Open& open);
    struct PlanFor {
        host::Vessel* vessel;   // null between a session's end and the next one's start
        double burnTime, predicted;
        std::string name;       // the vessel's, to find it again in the next session
    };
    // The aborted or stopped burn of a vessel whose time left a later start burns; the vessel's name
    // finds it again after a resume of the host's session (vessel null until then).
    struct LeftBy {
        host::Vessel* vessel;
        size_t record;
        std::string name;
    };
    void OpenBurn(host::Vessel* vessel, double t, unsigned litGroups);
    void Close(size_t openIndex, double t, BurnEnd end);
    BurnEnd EndAtStep(const Open& open, double t) const;
    void ForgetLeftBy(host::Vessel* vessel);
    std::vector<BurnRecord> records_;
    std::vector<Open> open_;
    std::vector<PlanFor> plans_;
    std::vector<LeftBy> leftBy_;
    double step_ = 0.0;
};

// thrust-weighted isp * efficiency over a vessel's lit main and hover thrusters; 0 when none is lit.
double ExhaustVelocity(host::Vessel* vessel);

// The report's "Report" heading and a paragraph per burn (text), or a report line per burn (JSON).
void ReportBurns(Timeline* timeline, const std::vector<BurnRecord>& records);
// The report's words for a burn across sessions (burn_sessions.cpp): how it began ("lit at 3.000 s",
// "firing from a save when its session began at 0.000 s"), the resumes it went on through
// ("; carried over the resume at 8.000 s"), and the JSON fields of both, added only where they apply.
std::string BurnStart(const BurnRecord& record);
std::string CarriedOver(const BurnRecord& record);
JsonLine SessionFields(const BurnRecord& record, JsonLine fields);
