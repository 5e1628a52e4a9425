// The burns across the host's sessions: carried over a resume to the vessels of their names, ended
// with the session at a restart, and opened for engines that a resumed save brings back firing.
#include "burn_report.h"

#include "number_text.h"

namespace {

host::Vessel* VesselNamed(const std::string& name) {
    for (int i = 0; i < host::VesselCount(); ++i)
        if (name == host::NameOf(host::VesselAt(i))) return host::VesselAt(i);
    return nullptr;
}

// The groups whose first thruster fires: those the module's restored burn lit.
unsigned LitGroups(host::Vessel* vessel) {
    VESSEL* v = host::InterfaceOf(vessel);
    unsigned groups = 0;
    if (v->GetGroupThrusterCount(THGROUP_MAIN) > 0 && v->GetThrusterLevel(v->GetGroupThruster(THGROUP_MAIN, 0)) > 0.0) groups |= 1;
    if (v->GetGroupThrusterCount(THGROUP_HOVER) > 0 && v->GetThrusterLevel(v->GetGroupThruster(THGROUP_HOVER, 0)) > 0.0) groups |= 2;
    return groups;
}

}  // namespace

void BurnTracker::SessionEnding(double t, bool kept) {
    if (!kept) {
        for (size_t i = open_.size(); i-- > 0;) Close(i, t, BurnEnd::EndedWithSession);
        plans_.clear();
        leftBy_.clear();   // the scenario starts again: no burn of the ended session is left to resume
        return;
    }
    for (Open& o : open_) {
        // Measured as at an end, in case its vessel is not there in the next session.
        BurnRecord& r = records_[o.record];
        r.cutoff = t;
        r.propellantEnd = host::PropellantMass(o.vessel);
        r.massEnd = host::TotalMass(o.vessel);
        r.deltaVEnd = host::DeltaV(o.vessel);
        r.carriedOver.push_back(t);
        o.vessel = nullptr;
        o.workedOut = false;
    }
    for (PlanFor& p : plans_) p.vessel = nullptr;
    for (LeftBy& l : leftBy_) l.vessel = nullptr;
}

void BurnTracker::SessionStarted(double t) {
    for (size_t i = open_.size(); i-- > 0;) {
        if (open_[i].vessel) continue;
        BurnRecord& r = records_[open_[i].record];
        open_[i].vessel = VesselNamed(r.vessel);
        if (open_[i].vessel) continue;
        r.end = BurnEnd::Removed;
        open_.erase(open_.begin() + static_cast<long>(i));
    }
    for (size_t i = plans_.size(); i-- > 0;) {
        if (!plans_[i].vessel) plans_[i].vessel = VesselNamed(plans_[i].name);
        if (!plans_[i].vessel) plans_.erase(plans_.begin() + static_cast<long>(i));
    }
    for (size_t i = leftBy_.size(); i-- > 0;) {
        if (!leftBy_[i].vessel) leftBy_[i].vessel = VesselNamed(leftBy_[i].name);
        if (!leftBy_[i].vessel) leftBy_.erase(leftBy_.begin() + static_cast<long>(i));
    }
    for (int k = 0; k < host::VesselCount(); ++k) {
        host::Vessel* v = host::VesselAt(k);
        bool burning = false;
        for (const Open& o : open_) burning = burning || o.vessel == v;
        if (burning || ExhaustVelocity(v) == 0.0) continue;
        OpenBurn(v, t, LitGroups(v));
        records_.back().fromSave = true;
    }
}

std::string BurnStart(const BurnRecord& r) {
    if (r.fromSave) return "firing from a save when its session began at " + FixedText(r.ignition, 3) + " s";
    return "lit at " + FixedText(r.ignition, 3) + " s";
}

std::string CarriedOver(const BurnRecord& r) {
    if (r.carriedOver.empty()) return "";
    std::string text = r.carriedOver.size() == 1 ? "; carried over the resume at " : "; carried over the resumes at ";
    for (size_t i = 0; i < r.carriedOver.size(); ++i)
        text += (i == 0 ? "" : i + 1 == r.carriedOver.size() ? " and " : ", ") + FixedText(r.carriedOver[i], 3) + " s";
    return text;
}

JsonLine SessionFields(const BurnRecord& r, JsonLine fields) {
    if (!r.carriedOver.empty()) {
        std::string list;
        for (double t : r.carriedOver) list += (list.empty() ? "" : ",") + ShortestText(t);
        fields.AddRaw("carriedOver", "[" + list + "]");
    }
    if (r.fromSave) fields.Add("fromSave", true);
    return fields;
}
