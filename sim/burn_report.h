// What the module cannot measure about its burns: when the engines really lit and went out, the
// propellant the tanks lost against the page's prediction, and the delta-v from the rocket equation
// next to the host's integrated one.
#pragma once

#include "timeline.h"

#include <host/host_driver.h>

#include <cstdint>
#include <string>
#include <vector>

struct BurnRecord {
    std::string vessel;
    double ignition = 0.0, cutoff = 0.0;   // simulation s: the step that set the levels, the step that cut them
    bool open = true;
    bool removed = false;                  // the vessel left the simulation during the burn
    double planned = -1.0;                 // s, the burn time entered; < 0 when unknown
    double predicted = -1.0;               // kg, the page's FUEL USE figures of the plan (a start changes none of
                                           // them: they are those shown before R/S); < 0 when unknown
    double propellantStart = 0.0, propellantEnd = 0.0;   // kg
    double massStart = 0.0, massEnd = 0.0;               // kg
    double deltaVStart = 0.0, deltaVEnd = 0.0;           // m/s, the host's integration
    double step = 0.0;                     // s, the step length when the burn was cut (or at its end)
    double exhaustVelocity = 0.0;          // m/s, isp * efficiency weighted by thrust over the lit thrusters
    bool exhaustKnown = false;
    // Sessions (burn_sessions.cpp): the resumes the burn went on through (s), a burn whose engines came
    // back firing from a save at the start of its session (its ignition is that start), a burn that
    // ended with its session at a restart instead of being cut.
    std::vector<double> resumes;
    bool fromSave = false;
    bool endedWithSession = false;

    double RealLength() const { return cutoff - ignition; }
    double Used() const { return propellantStart - propellantEnd; }
    double RocketDeltaV() const;           // exhaustVelocity * ln(m0 / m1)
    double IntegratedDeltaV() const { return deltaVEnd - deltaVStart; }
};

class BurnTracker {
public:
    // A module set a thruster (the host's event hook): opens a burn at the first level above 0.
    void ThrusterSet(host::Vessel* vessel, double level, double t);
    // After each step: finds the exhaust velocity of burns just lit, closes burns whose main and hover
    // thrusters all stand at 0.
    void AfterStep(double t);
    // At the end of the run: burns still lit are measured up to t and stay marked open.
    void EndOfRun(double t);
    // Before a vessel leaves the list.
    void VesselLeaving(host::Vessel* vessel, double t);
    // The step length from now on (a step action changes it).
    void SetStep(double step) { step_ = step; }
    // The pilot's plan for a vessel whose run R/S has just started at time t. A run without coast
    // lights its engines within R/S itself, before the page that shows the plan is drawn: a burn of the
    // vessel lit at t takes the plan then.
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
        bool workedOut;   // exhaust and levelStores hold a result
    };
    double ExhaustVelocityOf(Open& open);
    struct PlanFor {
        host::Vessel* vessel;   // null between a session's end and the next one's start
        double burnTime, predicted;
        std::string name;       // the vessel's, to find it again in the next session
    };
    void OpenBurn(host::Vessel* vessel, double t);
    void Close(size_t openIndex, double t, bool stillLit = false);
    std::vector<BurnRecord> records_;
    std::vector<Open> open_;
    std::vector<PlanFor> plans_;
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
