// The vessel list as the driver changes it, and the focus.
#include "module_code.h"
#include "world.h"

#include <algorithm>

namespace host {

namespace {

bool InList(int index) { return index >= 0 && index < VesselCount(); }

}  // namespace

Vessel* InsertVessel(int index, const VesselDesc& desc) {
    World& w = TheWorld();
    if (index < 0 || index > VesselCount()) return nullptr;
    w.vessels.insert(w.vessels.begin() + index, NewVessel(desc));
    Vessel* v = w.vessels[index].get();
    if (!w.focus) w.focus = v;
    return v;
}

Vessel* AddVessel(const VesselDesc& desc) { return InsertVessel(VesselCount(), desc); }

void DestroyVesselAt(int index, ListGap gap) {
    World& w = TheWorld();
    VesselPtr gone = std::move(w.vessels[index]);
    // The 2016 line closes the list up; from 2024 on the last vessel moves into the freed place.
    if (gap == ListGap::LastMovesIn && index + 1 < VesselCount()) {
        w.vessels[index] = std::move(w.vessels.back());
        w.vessels.pop_back();
    } else {
        w.vessels.erase(w.vessels.begin() + index);
    }
    // The focus passes to the first vessel of the list, as no vessel is left without a pilot's view.
    if (w.focus == gone.get()) w.focus = w.vessels.empty() ? nullptr : w.vessels.front().get();
}

void FreeAllVessels() {
    World& w = TheWorld();
    w.focus = nullptr;
    // The last first: the store hands the first vessel's storage out first again, so the same scenario
    // started again gets every vessel at its former address.
    while (!w.vessels.empty()) w.vessels.pop_back();
}

namespace {

// As the host deletes a vessel: every module is told while the vessel is still in the list and valid,
// and only then is it freed. A driver's hook reached from a module's call may have changed the list
// meanwhile, so the vessel is looked up again.
void DeleteVessel(Vessel* vessel, ListGap gap) {
    AnnounceDeletion(HandleOf(vessel));
    const int index = IndexOf(vessel);
    if (index >= 0) DestroyVesselAt(index, gap);
}

}  // namespace

void RemoveVessel(int index, ListGap gap) {
    if (InList(index)) DeleteVessel(VesselAt(index), gap);
}

void MoveVessel(int from, int to) {
    World& w = TheWorld();
    if (!InList(from) || !InList(to) || from == to) return;
    VesselPtr v = std::move(w.vessels[from]);
    w.vessels.erase(w.vessels.begin() + from);
    w.vessels.insert(w.vessels.begin() + to, std::move(v));
}

Vessel* ReplaceVessel(int index, const VesselDesc& desc) {
    World& w = TheWorld();
    if (!InList(index)) return nullptr;
    // The new vessel exists before the old one goes, so their names cannot share an address.
    Vessel* old = w.vessels[index].get();
    VesselPtr fresh = NewVessel(desc);
    Vessel* v = fresh.get();
    const bool hadFocus = w.focus == old;
    w.vessels.insert(w.vessels.begin() + index + 1, std::move(fresh));
    DeleteVessel(old, ListGap::CloseUp);
    if (hadFocus && IndexOf(v) >= 0) w.focus = v;
    return v;
}

int VesselCount() { return static_cast<int>(TheWorld().vessels.size()); }

Vessel* VesselAt(int index) { return InList(index) ? TheWorld().vessels[index].get() : nullptr; }

int IndexOf(const Vessel* vessel) {
    const World& w = TheWorld();
    for (size_t i = 0; i < w.vessels.size(); ++i)
        if (w.vessels[i].get() == vessel) return static_cast<int>(i);
    return -1;
}

VESSEL* InterfaceOf(Vessel* vessel) { return vessel; }

OBJHANDLE HandleOf(Vessel* vessel) { return vessel; }

Vessel* FromInterface(VESSEL* vessel) {
    for (const auto& v : TheWorld().vessels)
        if (static_cast<VESSEL*>(v.get()) == vessel) return v.get();
    return nullptr;
}

void SetFocus(Vessel* vessel) {
    if (IndexOf(vessel) >= 0) TheWorld().focus = vessel;
}

Vessel* Focus() { return TheWorld().focus; }

}  // namespace host
