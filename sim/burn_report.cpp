/*
 * Follows the engine burns of each vessel and reports them as text and JSON. A thruster level
 * above 0 on a vessel without an open burn opens a record, and later settings of that vessel go to
 * the same burn. The driver brackets each host step with BeforeStep, which notes the engines'
 * state, and AfterStep, which closes a burn whose thrust is gone and picks the reason. open_ and
 * leftBy_ refer to records_ by index, so a record must keep its place once added. ReportBurns
 * reads the finished records, so EndOfRun has to close the burns still lit first.
 */
#include "burn_report.h"

#include "number_text.h"

#include "core/slot_tables.h"

#include <cmath>
#include <cstdio>

const char* BurnEndName(BurnEnd end) {
    switch (end) {
    case BurnEnd::StillBurning: return "still burning";
    case BurnEnd::Ended: return "ended";
    case BurnEnd::Aborted: return "aborted";
    case BurnEnd::Stopped: return "stopped";
    case BurnEnd::Removed: return "removed";
    case BurnEnd::PushedOut: return "pushed out";
    case BurnEnd::EndedWithSession: return "ended with its session";
    }
    // Reached only by a value outside the cases above.
    return "";
}

// Positive when the burn ran long: a real length of 5.5 s against 5.4 s planned gives 0.1. NaN
// when the burn did not reach its own end or its plan is unknown (negative).
double BurnRecord::CutOffError() const {
    return end == BurnEnd::Ended && planned >= 0.0 ? RealLength() - planned : NAN;
}

// The rocket equation, ve * ln(m0 / m1): 3000 m/s from 12000 kg to 10000 kg gives about 547 m/s.
// The mass test keeps the division and the logarithm defined.
double BurnRecord::RocketDeltaV() const {
    if (massEnd <= 0.0 || massStart <= 0.0) return 0.0;
    return exhaustVelocity * std::log(massStart / massEnd);
}

// Total thrust over total mass flow at the present levels, so strong engines weigh more: 90 kN at
// 3000 m/s (30 kg/s) with 20 kN at 2000 m/s (10 kg/s) gives 2750 m/s. The tracker also relies on
// the 0 returned when no main or hover engine gives thrust: that is its sign that a burn is out.
double ExhaustVelocity(host::Vessel* vessel) {
    VESSEL* v = host::InterfaceOf(vessel);
    double eff = v->GetPropellantEfficiency(oapiGetPropellantHandle(host::HandleOf(vessel), 0));
    double thrust = 0.0, flow = 0.0;
    for (THGROUP_TYPE g : {THGROUP_MAIN, THGROUP_HOVER}) {
        DWORD n = v->GetGroupThrusterCount(g);
        for (DWORD k = 0; k < n; ++k) {
            THRUSTER_HANDLE th = v->GetGroupThruster(g, k);
            double f = v->GetThrusterMax(th) * v->GetThrusterLevel(th);
            double ve = v->GetThrusterIsp(th) * eff;
            // An idle thruster adds nothing, and a zero exhaust velocity would divide by zero
            // below.
            if (f <= 0.0 || ve <= 0.0) continue;
            thrust += f;
            flow += f / ve;
        }
    }
    return flow > 0.0 ? thrust / flow : 0.0;
}

namespace {

// One bit per group, so that litGroups can hold both: main and hover together make 3. Other groups
// add no bit.
unsigned GroupBit(int group) {
    if (group == THGROUP_MAIN) return 1;
    if (group == THGROUP_HOVER) return 2;
    return 0;
}

// The module finds a burn's engines cut when the first thruster of a group it lit stands at 0.
bool FirstThrusterOut(host::Vessel* vessel, unsigned litGroups) {
    VESSEL* v = host::InterfaceOf(vessel);
    for (THGROUP_TYPE g : {THGROUP_MAIN, THGROUP_HOVER}) {
        // A group the burn never lit stands at 0 anyway and says nothing about a cut.
        if (!(litGroups & GroupBit(g))) continue;
        if (v->GetGroupThrusterCount(g) == 0 || v->GetThrusterLevel(v->GetGroupThruster(g, 0)) == 0.0) return true;
    }
    return false;
}

}  // namespace

// A vessel has at most one open burn. Setting a level to 0 between steps closes it as stopped, but
// only once no thrust is left: main set to 0 while hover still fires keeps it open. Inside a step
// the closing is left to AfterStep, which can tell an abort from a planned end.
void BurnTracker::ThrusterSet(host::Vessel* vessel, int group, double level, double t, bool inStep) {
    for (size_t i = 0; i < open_.size(); ++i) {
        if (open_[i].vessel != vessel) continue;
        if (level > 0.0) open_[i].litGroups |= GroupBit(group);
        else if (!inStep && ExhaustVelocity(vessel) == 0.0) Close(i, t, BurnEnd::Stopped);
        return;
    }
    if (level <= 0.0) return;
    OpenBurn(vessel, t, GroupBit(group));
}

// Takes the starting figures at once but leaves the exhaust velocity unknown, since the module may
// still be setting the other group's level.
void BurnTracker::OpenBurn(host::Vessel* vessel, double t, unsigned litGroups) {
    BurnRecord r;
    r.vessel = host::NameOf(vessel);
    r.ignition = t;
    r.step = step_;
    r.propellantStart = host::PropellantMass(vessel);
    r.massStart = host::TotalMass(vessel);
    r.deltaVStart = host::DeltaV(vessel);
    // A plan made before the engines lit is used up here, so a later burn can't inherit it.
    for (size_t i = 0; i < plans_.size(); ++i) {
        if (plans_[i].vessel != vessel) continue;
        r.planned = plans_[i].burnTime;
        r.predicted = plans_[i].predicted;
        plans_.erase(plans_.begin() + static_cast<long>(i));
        break;
    }
    for (const LeftBy& l : leftBy_)
        if (l.vessel == vessel) r.resumes = static_cast<int>(l.record);
    // The link is used once: the next burn resumes this one, if any, and not the earlier one
    // again.
    ForgetLeftBy(vessel);
    records_.push_back(r);
    open_.push_back(Open{vessel, records_.size() - 1, 0.0, 0, false, litGroups, false});
}

// Reads the masses from the vessel, so it must still exist. The erase at the end shifts the later
// entries of open_, which is why callers walk it from the end or return right after.
void BurnTracker::Close(size_t i, double t, BurnEnd end) {
    BurnRecord& r = records_[open_[i].record];
    host::Vessel* v = open_[i].vessel;
    r.end = end;
    r.enginesFoundCut = end == BurnEnd::Aborted && open_[i].enginesOut;
    r.cutoff = t;
    // Replaces the step length noted at ignition: the cut-off error is to be read against the step
    // in force at the cut.
    r.step = step_;
    r.propellantEnd = host::PropellantMass(v);
    r.massEnd = host::TotalMass(v);
    r.deltaVEnd = host::DeltaV(v);
    // Only a burn broken off this way can be resumed by the vessel's next one.
    if (end == BurnEnd::Aborted || end == BurnEnd::Stopped) leftBy_.push_back(LeftBy{v, open_[i].record, host::NameOf(v)});
    open_.erase(open_.begin() + static_cast<long>(i));
}

void BurnTracker::ForgetLeftBy(host::Vessel* vessel) {
    for (size_t i = leftBy_.size(); i-- > 0;)
        if (leftBy_[i].vessel == vessel) leftBy_.erase(leftBy_.begin() + static_cast<long>(i));
}

// Walks the thrusters again only when the host's level-store value differs from the one last seen.
// workedOut forces the first reading, whatever that value is.
double BurnTracker::ExhaustVelocityOf(Open& open) {
    const uint64_t stores = host::LevelStores(open.vessel);
    if (!open.workedOut || stores != open.levelStores) {
        open.exhaust = ExhaustVelocity(open.vessel);
        open.levelStores = stores;
        open.workedOut = true;
    }
    return open.exhaust;
}

// A burn lit between steps (R/S) has all its levels set by now: its exhaust velocity is worked out
// before the step, so that a cut in this very step closes it after it.
void BurnTracker::BeforeStep() {
    for (Open& o : open_) {
        BurnRecord& r = records_[o.record];
        if (!r.exhaustKnown) {
            r.exhaustVelocity = ExhaustVelocityOf(o);
            r.exhaustKnown = true;
        }
        // Has to be noted before the step: once the module has cut the burn itself, its engines
        // stand at 0 too and the two cases look alike.
        o.enginesOut = FirstThrusterOut(o.vessel, o.litGroups);
    }
}

// The module cuts a burn at a step for one of three reasons: the vessel fell out of its slots, the
// engines it lit were found cut (an abort), or the burn's end came. It times the end as its T-0 plus
// the burn time, and ends at the first step at or after it; a cut before it is an abort too (an
// enabled group without thrusters, or set to 0 %).
BurnEnd BurnTracker::EndAtStep(const Open& open, double t) const {
    if (host::IndexOf(open.vessel) >= MAX_VESSELS) return BurnEnd::PushedOut;
    if (open.enginesOut) return BurnEnd::Aborted;
    const BurnRecord& r = records_[open.record];
    // Lit at 0.5 s with 5.45 s planned, the end is due at 5.95 s: a cut at 5.9 s is an abort, one
    // at 6.0 s the planned end. Without a known plan the cut counts as the end.
    if (r.planned >= 0.0 && (r.ignition + r.planned) - t > 0.0) return BurnEnd::Aborted;
    return BurnEnd::Ended;
}

// t is the time at which the step began, as the driver passes it.
void BurnTracker::AfterStep(double t) {
    for (size_t i = open_.size(); i-- > 0;) {
        BurnRecord& r = records_[open_[i].record];
        if (!r.exhaustKnown) {
            r.exhaustVelocity = ExhaustVelocityOf(open_[i]);
            r.exhaustKnown = true;
            continue;   // lit in this step
        }
        // The fresh value only shows whether thrust remains; the record keeps its first one for
        // the rocket equation.
        if (ExhaustVelocityOf(open_[i]) == 0.0) Close(i, t, EndAtStep(open_[i], t));
    }
}

// Call it before the vessel is deleted, as Close still reads its masses. Plans and links go too,
// since they are matched by pointer and a new vessel could come to lie at the same address.
void BurnTracker::VesselLeaving(host::Vessel* vessel, double t) {
    for (size_t i = open_.size(); i-- > 0;)
        if (open_[i].vessel == vessel) Close(i, t, BurnEnd::Removed);
    for (size_t i = plans_.size(); i-- > 0;)
        if (plans_[i].vessel == vessel) plans_.erase(plans_.begin() + static_cast<long>(i));
    ForgetLeftBy(vessel);
}

// A newly entered burn time makes the next burn one of its own, not the rest of a broken-off one.
void BurnTracker::BurnTimeEntered(host::Vessel* vessel) { ForgetLeftBy(vessel); }

// Arrives after the press, when the engines may already have lit: a burn with exactly this
// ignition time takes the plan directly. Otherwise the plan waits for OpenBurn, and a second one
// for the same vessel overwrites the first.
void BurnTracker::Plan(host::Vessel* vessel, double burnTime, double predictedKg, double t) {
    for (const Open& o : open_) {
        BurnRecord& r = records_[o.record];
        if (o.vessel != vessel || r.ignition != t) continue;
        r.planned = burnTime;
        r.predicted = predictedKg;
        return;
    }
    for (PlanFor& p : plans_) {
        if (p.vessel != vessel) continue;
        p.burnTime = burnTime;
        p.predicted = predictedKg;
        return;
    }
    plans_.push_back(PlanFor{vessel, burnTime, predictedKg, host::NameOf(vessel)});
}

void BurnTracker::EndOfRun(double t) {
    while (!open_.empty()) Close(open_.size() - 1, t, BurnEnd::StillBurning);
}

namespace {

// The tiny margin keeps a difference of exactly the rounding from failing through floating-point
// error.
bool WithinRounding(double difference) { return std::fabs(difference) <= PREDICTION_ROUNDING + 1e-9; }

std::string Seconds(double t) { return FixedText(t, 3) + " s"; }
std::string Kilograms(double kg, int digits) { return FixedText(kg, digits) + " kg"; }

// "lit at 0.500 s (resuming the burn aborted at 1.500 s), ended at 6.000 s; carried over the resume at 4.000 s"
std::string HowItWent(const BurnRecord& r, const std::vector<BurnRecord>& records) {
    std::string text = BurnStart(r);
    if (r.resumes >= 0) {
        const BurnRecord& earlier = records[static_cast<size_t>(r.resumes)];
        text += " (resuming the burn " + std::string(BurnEndName(earlier.end)) + " at " + Seconds(earlier.cutoff) + ")";
    }
    switch (r.end) {
    case BurnEnd::StillBurning: text += ", still burning at the end, " + Seconds(r.cutoff); break;
    case BurnEnd::Ended: text += ", ended at " + Seconds(r.cutoff); break;
    case BurnEnd::Aborted:
        text += ", aborted at " + Seconds(r.cutoff) +
                (r.enginesFoundCut ? " (the module found an engine it lit cut)" : " (by the module, before its planned end)");
        break;
    case BurnEnd::Stopped: text += ", stopped by R/S at " + Seconds(r.cutoff); break;
    case BurnEnd::Removed: text += ", removed at " + Seconds(r.cutoff) + ": the vessel left the simulation"; break;
    case BurnEnd::PushedOut:
        text += ", pushed out at " + Seconds(r.cutoff) + ": past the " + std::to_string(MAX_VESSELS) +
                "th vessel, the module cut it and dropped its settings";
        break;
    case BurnEnd::EndedWithSession: text += ", ended with its session at " + Seconds(r.cutoff) + " (a restart)"; break;
    }
    return text + CarriedOver(r);
}

std::string BurnLength(const BurnRecord& r) {
    std::string text = "planned " + (r.planned >= 0 ? Seconds(r.planned) : std::string("unknown"));
    // Zero is a real plan; only a negative value means unknown.
    if (r.planned == 0.0) text += " (nothing left to burn: it fires for one step)";
    if (r.Open()) return text + ", burning for " + Seconds(r.RealLength()) + " so far";
    text += ", real " + Seconds(r.RealLength());
    // Lit at 0.5 s, planned for 5.5 s and cut at 1.5 s, this reads "cut 4.500 s before its planned
    // end".
    if (r.CutEarly())
        return text + (r.planned >= 0 ? ", cut " + Seconds(r.ignition + r.planned - r.cutoff) + " before its planned end" : "");
    const double error = r.CutOffError();
    return text + ", cut-off error " + (std::isnan(error) ? std::string("unknown") : FixedText(error, 4) + " s") +
           " (a step is " + ShortestText(r.step) + " s)";
}

// The prediction is the page's, in figures rounded to 0.1 kg: a burn that ended is set against it by
// the absolute difference and that rounding, never by a percentage the rounding alone can drive.
std::string Propellant(const BurnRecord& r) {
    std::string text = "predicted " + (r.predicted >= 0 ? Kilograms(r.predicted, 1) : std::string("unknown"));
    if (r.Open()) return text + " for the whole burn (page, before R/S), used " + Kilograms(r.Used(), 3) + " so far";
    if (r.CutEarly()) return text + " for the whole burn (page, before R/S), used " + Kilograms(r.Used(), 3) + " before the cut";
    text += " (page, before R/S), used " + Kilograms(r.Used(), 3);
    if (r.predicted < 0) return text;
    const double difference = r.Used() - r.predicted;
    std::string shown = FixedText(difference, 3);
    // Shows the direction either way: 120.437 kg used against 120.4 kg predicted reads "+0.037
    // kg".
    if (shown[0] != '-') shown = "+" + shown;
    return text + ", " + shown + " kg: " + (WithinRounding(difference) ? "within" : "beyond") + " the page's " +
           FixedText(PREDICTION_ROUNDING, 1) + " kg rounding";
}

}  // namespace

void ReportBurns(Timeline* timeline, const std::vector<BurnRecord>& records) {
    timeline->ReportLine("");
    timeline->ReportLine("Report");
    for (const BurnRecord& r : records) {
        timeline->ReportLine("  " + r.vessel + ": " + HowItWent(r, records));
        timeline->ReportLine("    burn length  " + BurnLength(r));
        timeline->ReportLine("    propellant   " + Propellant(r));
        timeline->ReportLine("    delta-v      rocket equation " + FixedText(r.RocketDeltaV(), 3) + " m/s (isp*eff " +
                             FixedText(r.exhaustVelocity, 1) + " m/s, m0 " + FixedText(r.massStart, 1) + " kg, m1 " +
                             FixedText(r.massEnd, 1) + " kg), integrated " + FixedText(r.IntegratedDeltaV(), 3) + " m/s");
        // A burn cut short or still lit used less than the whole burn's prediction, so the two are
        // not compared: differenceKg is then NaN and withinRounding is left out.
        const bool compared = r.end == BurnEnd::Ended && r.predicted >= 0;
        const double difference = compared ? r.Used() - r.predicted : NAN;
        JsonLine j;
        // Unknown figures, negative in the record, go out as NaN. "resumes" is the cut-off time of
        // the earlier burn, not its index.
        j.Add("vessel", r.vessel).Add("ignition", r.ignition).Add("cutoff", r.cutoff).Add("end", BurnEndName(r.end))
            .Add("open", r.Open()).Add("removed", r.end == BurnEnd::Removed).Add("endedEarly", r.CutEarly())
            .Add("resumes", r.resumes >= 0 ? records[static_cast<size_t>(r.resumes)].cutoff : NAN)
            .Add("planned", r.planned >= 0 ? r.planned : NAN).Add("real", r.RealLength())
            .Add("burningFor", r.Open() ? r.RealLength() : NAN).Add("cutoffError", r.CutOffError())
            .Add("predicted", r.predicted >= 0 ? r.predicted : NAN).Add("used", r.Used())
            .Add("differenceKg", difference).Add("roundingKg", PREDICTION_ROUNDING);
        if (compared) j.Add("withinRounding", WithinRounding(difference));
        j.Add("exhaustVelocity", r.exhaustVelocity).Add("m0", r.massStart).Add("m1", r.massEnd)
            .Add("rocketDeltaV", r.RocketDeltaV()).Add("integratedDeltaV", r.IntegratedDeltaV());
        timeline->ReportJson(SessionFields(r, j));
    }
    if (records.empty()) timeline->ReportLine("  no burns");
}
