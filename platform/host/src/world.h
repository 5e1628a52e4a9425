// The host stand-in's inner state: the vessels, their thrusters and tanks, time, modes, displays, the
// input box and the event hook. One process-wide instance, as the host has one simulation.
#pragma once

#include "display_object_calls.h"
#include "host/host_driver.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct Thruster {
    Vessel* owner = nullptr;
    int group = 0;              // THGROUP_TYPE value
    int index = 0;              // position in its group
    double maxThrust = 0.0;     // N
    double isp = 0.0;           // m/s
    double level = 0.0;         // 0 to 1
};

struct ThrusterGroup {
    int type = 0;                      // THGROUP_TYPE value
    std::vector<Thruster> thrusters;   // filled once at construction: handles stay valid
};

struct Propellant {
    Vessel* owner = nullptr;
    double mass = 0.0;          // kg left
    double efficiency = 1.0;    // factor on the thrusters' isp
};

// The host's vessel. Its interface (the VESSEL base) holds no data; everything lives here. Made and
// freed only through the vessel store (vessel_store.cpp), which decides where its storage and its name
// lie.
class Vessel : public VESSEL {
public:
    // The name is copied into nameBuffer, which holds at least the name and its terminator.
    Vessel(const VesselDesc& desc, char* nameBuffer, size_t nameCapacity);
    ~Vessel();
    Vessel(const Vessel&) = delete;
    Vessel& operator=(const Vessel&) = delete;

    char* name;                          // the store's buffer: its address is the vessel's identity
    size_t nameCapacity;                 // bytes of that buffer
    std::vector<ThrusterGroup> groups;
    Propellant propellant;               // the first and only resource
    double dryMass = 0.0;                // kg
    double deltaV = 0.0;                 // m/s integrated from thrust
    double impulse = 0.0;                // N s delivered
    int litThrusters = 0;                // thrusters at a level above 0: none, and the vessel is idle
    // Counts the stores of its thruster levels: while it stays the same, every level is as it was.
    uint64_t levelStores = 0;
    // What the thrusters ask for at their levels (physics.cpp), as worked out when levelStores stood at
    // demandStores: thrust, isp and efficiency never change, so the levels alone decide it.
    uint64_t demandStores = UINT64_MAX;
    double demandForce = 0.0;            // N
    double demandFlow = 0.0;             // kg/s

    const ThrusterGroup* Group(int type) const;
    Thruster* ThrusterAt(int type, int k) const;   // null outside the group
    bool Owns(const void* thruster) const;
};

// Gives a vessel back to the store: destroyed, its storage and its name buffer free for a later vessel
// (or retired for good when freed outside a session or while reuse is off).
struct VesselRelease {
    void operator()(Vessel* vessel) const;
};
using VesselPtr = std::unique_ptr<Vessel, VesselRelease>;

// Where vessels and their names are made. The host's heap hands a freed block out again for the next
// allocation of its size: so does the store within sessions, last freed first, unless reuse is off.
struct VesselStore {
    bool reuse = true;                   // within sessions
    std::vector<void*> freeCells;        // a vessel's storage each, the last freed at the back
    std::vector<char*> freeNames;        // name buffers, the last freed at the back
    std::vector<size_t> freeNameSizes;   // bytes of each of freeNames
    std::vector<void*> retiredCells;     // freed outside a session or while reuse was off: never handed out
    std::vector<char*> retiredNames;
};

// A vessel made in the store from its description.
VesselPtr NewVessel(const VesselDesc& desc);

// A scenario file being written or read: what a FILEHANDLE points at (scenario_stream.cpp).
struct ScenarioStream;

using InputCallback = bool (*)(void*, char*, void*);

struct Mode {
    int id = 0;
    std::string name;
    int key = 0;
    MsgProc proc = nullptr;
};

struct Display {
    int modeId = 0;
    int index = 0;                   // the display's own index, as the host numbers its MFDs (0: the left one)
    uint32_t width = 0, height = 0;
    MsgProc proc = nullptr;          // the procedure that made the object (its module's code)
    MFD* object = nullptr;
    bool redrawRequested = false;    // InvalidateDisplay was called: the next frame redraws
    bool closing = false;            // being destroyed: no more redraw requests
};

struct InputBox {
    bool open = false;
    std::string title;
    std::string initialText;
    int visibleLength = 0;
    void* userData = nullptr;
    InputCallback callback = nullptr;
};

struct World {
    std::vector<VesselPtr> vessels;
    VesselStore store;
    Vessel* focus = nullptr;
    double simTime = 0.0;            // s
    double mjdAtZero = MJD_J2000;    // days: the date at the session's time 0
    bool inSession = false;          // between StartSession and EndSession
    std::vector<ScenarioStream*> streams;   // the open ones: a FILEHANDLE is checked against them
    // Index the last oapiGetVesselByIndex gave out: a module asks for a vessel's interface right after
    // its handle, so the lookup of that handle tries this position before it searches the list.
    size_t lookupHint = 0;

    std::vector<Mode> modes;
    int nextModeId = 1;              // never reused, also across Reset: a stale id matches nothing
    std::vector<std::unique_ptr<Display>> displays;
    InputBox inputBox;
    EventHook hook;
    HINSTANCE initLibHandle = nullptr;
};

// The one world. Never destroyed: modules still loaded at process exit call the host from their
// unload entry after every ordinary static object is gone. Made when the library loads (or at a use
// before that, from another library's start-up), so a host call finds it with one test.
extern World* theWorld;
World& MakeWorld();
inline World& TheWorld() {
    World* world = theWorld;
    return world != nullptr ? *world : MakeWorld();
}

// An event of a kind, every other field at its default.
HostEvent NewEvent(HostEvent::Kind kind);

// Stamps the event with the simulation time and hands it to the driver's hook, if any.
void Report(HostEvent event);

// Takes a vessel out of the list and frees it, announcing nothing; fixes the focus. gap says how the
// list closes.
void DestroyVesselAt(int index, ListGap gap = ListGap::CloseUp);

// Frees every vessel, the last of the list first, announcing nothing (the end of a session, Reset).
void FreeAllVessels();

// Deletes the storage of every freed vessel and name, and turns reuse back on (Reset, once every vessel
// is freed).
void EmptyStore(VesselStore& store);

// Level as the host stores it: 0 to 1, anything else clamped, NaN as 0.
double ClampLevel(double level);

// Sets a thruster's level (clamped), keeping its vessel's count of lit thrusters.
void StoreLevel(Thruster& thruster, double level);

}  // namespace host
