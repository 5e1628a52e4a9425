// The vessel store: where a vessel's storage and its name come from, and where they go when it is freed.
// The host's heap hands a freed block out again for the next allocation of its size, and reloading a
// scenario allocates the same sizes in the same order: a vessel made after another was freed lands at
// that vessel's address, and its name at that name's address. The store does the same within sessions,
// last freed first, with names in size classes as a heap's bins are. What is freed outside a session,
// or while reuse is off, is never handed out again until Reset: a world built by hand keeps distinct
// addresses, as it always had.
#include "world.h"

#include <new>

namespace host {

namespace {

// The bytes a name buffer is given: a whole size class, so that a name of about the same length fits a
// freed one. Every name up to 63 characters shares the smallest class.
size_t NameClass(size_t bytes) {
    size_t size = 64;
    while (size < bytes) size *= 2;
    return size;
}

// Vessels freed in a session, or at its end, go back to the free lists; vessels made in a session take
// from them.
bool Reusing(const VesselStore& store) { return store.reuse && TheWorld().inSession; }

void* TakeCell(VesselStore& store) {
    if (Reusing(store) && !store.freeCells.empty()) {
        void* cell = store.freeCells.back();
        store.freeCells.pop_back();
        return cell;
    }
    return ::operator new(sizeof(Vessel));
}

char* TakeName(VesselStore& store, size_t size) {
    if (Reusing(store))
        for (size_t i = store.freeNames.size(); i-- > 0;)
            if (store.freeNameSizes[i] == size) {
                char* name = store.freeNames[i];
                store.freeNames.erase(store.freeNames.begin() + static_cast<std::ptrdiff_t>(i));
                store.freeNameSizes.erase(store.freeNameSizes.begin() + static_cast<std::ptrdiff_t>(i));
                return name;
            }
    return new char[size];
}

}  // namespace

VesselPtr NewVessel(const VesselDesc& desc) {
    VesselStore& store = TheWorld().store;
    const size_t size = NameClass(desc.name.size() + 1);
    char* name = TakeName(store, size);
    void* cell = TakeCell(store);
    return VesselPtr(new (cell) Vessel(desc, name, size));
}

void VesselRelease::operator()(Vessel* vessel) const {
    if (!vessel) return;
    VesselStore& store = TheWorld().store;
    char* name = vessel->name;
    const size_t size = vessel->nameCapacity;
    vessel->~Vessel();
    if (Reusing(store)) {
        store.freeCells.push_back(vessel);
        store.freeNames.push_back(name);
        store.freeNameSizes.push_back(size);
    } else {
        store.retiredCells.push_back(vessel);
        store.retiredNames.push_back(name);
    }
}

void EmptyStore(VesselStore& store) {
    for (void* cell : store.retiredCells) ::operator delete(cell);
    for (void* cell : store.freeCells) ::operator delete(cell);
    for (char* name : store.retiredNames) delete[] name;
    for (char* name : store.freeNames) delete[] name;
    store = VesselStore();
}

void SetAddressReuse(bool reuse) { TheWorld().store.reuse = reuse; }

bool AddressReuse() { return TheWorld().store.reuse; }

}  // namespace host
