// The vessel list as the driver changes it, and the focus.
#include "world.h"

#include <algorithm>

namespace host {

namespace {

bool InList(int index) { return index >= 0 && index < VesselCount(); }

}  // namespace

Vessel* InsertVessel(int index, const VesselDesc& desc) {
    World& w = TheWorld();
    if (index < 0 || index > VesselCount()) return nullptr;
    w.vessels.insert(w.vessels.begin() + index, std::make_unique<Vessel>(desc));
    Vessel* v = w.vessels[index].get();
    if (!w.focus) w.focus = v;
    return v;
}

Vessel* AddVessel(const VesselDesc& desc) { return InsertVessel(VesselCount(), desc); }

void DestroyVesselAt(int index) {
    World& w = TheWorld();
    std::unique_ptr<Vessel> gone = std::move(w.vessels[index]);
    w.vessels.erase(w.vessels.begin() + index);
    w.retiredNames.push_back(std::move(gone->name));
    // The focus passes to the first vessel of the list, as no vessel is left without a pilot's view.
    if (w.focus == gone.get()) w.focus = w.vessels.empty() ? nullptr : w.vessels.front().get();
}

void RemoveVessel(int index) {
    if (InList(index)) DestroyVesselAt(index);
}

void MoveVessel(int from, int to) {
    World& w = TheWorld();
    if (!InList(from) || !InList(to) || from == to) return;
    std::unique_ptr<Vessel> v = std::move(w.vessels[from]);
    w.vessels.erase(w.vessels.begin() + from);
    w.vessels.insert(w.vessels.begin() + to, std::move(v));
}

Vessel* ReplaceVessel(int index, const VesselDesc& desc) {
    World& w = TheWorld();
    if (!InList(index)) return nullptr;
    // The new vessel exists before the old one goes, so their names cannot share an address.
    std::unique_ptr<Vessel> fresh = std::make_unique<Vessel>(desc);
    Vessel* v = fresh.get();
    const bool hadFocus = w.focus == w.vessels[index].get();
    w.vessels.insert(w.vessels.begin() + index + 1, std::move(fresh));
    DestroyVesselAt(index);
    if (hadFocus) w.focus = v;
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
