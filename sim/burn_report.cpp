#include "burn_report.h"

#include "number_text.h"

#include <cmath>
#include <cstdio>

double BurnRecord::RocketDeltaV() const {
    if (massEnd <= 0.0 || massStart <= 0.0) return 0.0;
    return exhaustVelocity * std::log(massStart / massEnd);
}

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
            if (f <= 0.0 || ve <= 0.0) continue;
            thrust += f;
            flow += f / ve;
        }
    }
    return flow > 0.0 ? thrust / flow : 0.0;
}

void BurnTracker::ThrusterSet(host::Vessel* vessel, double level, double t) {
    if (level <= 0.0) return;
    for (const Open& o : open_)
        if (o.vessel == vessel) return;
    BurnRecord r;
    r.vessel = host::NameOf(vessel);
    r.ignition = t;
    r.step = step_;
    r.propellantStart = host::PropellantMass(vessel);
    r.massStart = host::TotalMass(vessel);
    r.deltaVStart = host::DeltaV(vessel);
    for (size_t i = 0; i < plans_.size(); ++i) {
        if (plans_[i].vessel != vessel) continue;
        r.planned = plans_[i].burnTime;
        r.predicted = plans_[i].predicted;
        plans_.erase(plans_.begin() + static_cast<long>(i));
        break;
    }
    records_.push_back(r);
    open_.push_back(Open{vessel, records_.size() - 1, 0.0, 0, false});
}

void BurnTracker::Close(size_t i, double t, bool stillLit) {
    BurnRecord& r = records_[open_[i].record];
    host::Vessel* v = open_[i].vessel;
    r.open = stillLit;
    r.cutoff = t;
    r.step = step_;
    r.propellantEnd = host::PropellantMass(v);
    r.massEnd = host::TotalMass(v);
    r.deltaVEnd = host::DeltaV(v);
    open_.erase(open_.begin() + static_cast<long>(i));
}

double BurnTracker::ExhaustVelocityOf(Open& open) {
    const uint64_t stores = host::LevelStores(open.vessel);
    if (!open.workedOut || stores != open.levelStores) {
        open.exhaust = ExhaustVelocity(open.vessel);
        open.levelStores = stores;
        open.workedOut = true;
    }
    return open.exhaust;
}

void BurnTracker::AfterStep(double t) {
    for (size_t i = open_.size(); i-- > 0;) {
        BurnRecord& r = records_[open_[i].record];
        if (!r.exhaustKnown) {
            r.exhaustVelocity = ExhaustVelocityOf(open_[i]);
            r.exhaustKnown = true;
            continue;   // lit in this step
        }
        if (ExhaustVelocityOf(open_[i]) == 0.0) Close(i, t);
    }
}

void BurnTracker::VesselLeaving(host::Vessel* vessel, double t) {
    for (size_t i = open_.size(); i-- > 0;) {
        if (open_[i].vessel != vessel) continue;
        records_[open_[i].record].removed = true;
        Close(i, t);
    }
    for (size_t i = plans_.size(); i-- > 0;)
        if (plans_[i].vessel == vessel) plans_.erase(plans_.begin() + static_cast<long>(i));
}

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
    plans_.push_back(PlanFor{vessel, burnTime, predictedKg});
}

void BurnTracker::EndOfRun(double t) {
    while (!open_.empty()) Close(open_.size() - 1, t, true);
}

namespace {

// A burn still lit when the run ends has no cut-off to time: its length and propellant so far.
void ReportOpenBurn(Timeline* timeline, const BurnRecord& r) {
    timeline->ReportLine("  " + r.vessel + ": lit at " + FixedText(r.ignition, 3) + " s, still burning at the end, " +
                         FixedText(r.cutoff, 3) + " s");
    timeline->ReportLine("    burn length  planned " + (r.planned >= 0 ? FixedText(r.planned, 3) + " s" : "unknown") +
                         ", burning for " + FixedText(r.RealLength(), 3) + " s so far");
    timeline->ReportLine("    propellant   predicted " + (r.predicted >= 0 ? FixedText(r.predicted, 1) + " kg" : "unknown") +
                         " for the whole burn (page, before R/S), used " + FixedText(r.Used(), 3) + " kg so far");
}

}  // namespace

void ReportBurns(Timeline* timeline, const std::vector<BurnRecord>& records) {
    timeline->ReportLine("");
    timeline->ReportLine("Report");
    for (const BurnRecord& r : records) {
        double error = r.planned >= 0.0 && !r.open ? r.RealLength() - r.planned : NAN;
        // A burn that ends more than half a step before its plan was aborted or stopped: its timing
        // error and its propellant against the whole plan's say nothing about the cut-off.
        const bool endedEarly = !r.open && !std::isnan(error) && error < -0.5 * r.step;
        double diff = r.predicted > 0.0 && !endedEarly && !r.open ? 100.0 * (r.Used() - r.predicted) / r.predicted : NAN;
        if (r.open) {
            ReportOpenBurn(timeline, r);
        } else {
            timeline->ReportLine("  " + r.vessel + ": lit at " + FixedText(r.ignition, 3) + " s, " +
                                 (r.removed ? "left the simulation at " : "cut at ") + FixedText(r.cutoff, 3) + " s");
            const std::string timing = endedEarly ? "ended " + FixedText(-error, 3) + " s early (an abort or the pilot's stop)"
                                                  : "cut-off error " + (std::isnan(error) ? std::string("unknown") : FixedText(error, 4) + " s") +
                                                        " (a step is " + ShortestText(r.step) + " s)";
            timeline->ReportLine("    burn length  planned " + (r.planned >= 0 ? FixedText(r.planned, 3) + " s" : "unknown") +
                                 ", real " + FixedText(r.RealLength(), 3) + " s, " + timing);
            timeline->ReportLine("    propellant   predicted " + (r.predicted >= 0 ? FixedText(r.predicted, 1) + " kg" : "unknown") +
                                 (endedEarly ? " for the whole burn" : "") + " (page, before R/S), used " + FixedText(r.Used(), 3) + " kg" +
                                 (std::isnan(diff) ? "" : ", difference " + FixedText(diff, 3) + " %"));
        }
        timeline->ReportLine("    delta-v      rocket equation " + FixedText(r.RocketDeltaV(), 3) + " m/s (isp*eff " +
                             FixedText(r.exhaustVelocity, 1) + " m/s, m0 " + FixedText(r.massStart, 1) + " kg, m1 " +
                             FixedText(r.massEnd, 1) + " kg), integrated " + FixedText(r.IntegratedDeltaV(), 3) + " m/s");
        timeline->ReportJson(JsonLine().Add("vessel", r.vessel).Add("ignition", r.ignition).Add("cutoff", r.cutoff)
                                 .Add("open", r.open).Add("removed", r.removed).Add("endedEarly", endedEarly).Add("planned", r.planned >= 0 ? r.planned : NAN)
                                 .Add("real", r.RealLength()).Add("burningFor", r.open ? r.RealLength() : NAN).Add("cutoffError", error)
                                 .Add("predicted", r.predicted >= 0 ? r.predicted : NAN).Add("used", r.Used())
                                 .Add("differencePercent", diff).Add("exhaustVelocity", r.exhaustVelocity)
                                 .Add("m0", r.massStart).Add("m1", r.massEnd).Add("rocketDeltaV", r.RocketDeltaV())
                                 .Add("integratedDeltaV", r.IntegratedDeltaV()));
    }
    if (records.empty()) timeline->ReportLine("  no burns");
}
