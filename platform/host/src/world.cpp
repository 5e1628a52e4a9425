// The one world instance, event reporting and Reset.
#include "world.h"

#include <cmath>
#include <new>

namespace host {

World* theWorld = nullptr;   // constant-initialised: null before any library's start-up runs

World& MakeWorld() {
    // Placement into static storage, never destroyed (see world.h); what it holds stays reachable.
    alignas(World) static unsigned char storage[sizeof(World)];
    if (theWorld == nullptr) theWorld = new (storage) World;
    return *theWorld;
}

namespace {
const World& madeAtLoad = MakeWorld();
}  // namespace

HostEvent NewEvent(HostEvent::Kind kind) {
    HostEvent e;
    e.kind = kind;
    return e;
}

void Report(HostEvent event) {
    World& w = TheWorld();
    if (!w.hook) return;
    event.time = w.simTime;
    EventHook hook = w.hook;   // the hook may replace itself while it runs
    hook(event);
}

void SetEventHook(EventHook hook) { TheWorld().hook = std::move(hook); }

double ClampLevel(double level) {
    if (!(level > 0.0)) return 0.0;   // also NaN
    return level < 1.0 ? level : 1.0;
}

void StoreLevel(Thruster& thruster, double level) {
    const double stored = ClampLevel(level);
    thruster.owner->litThrusters += (stored > 0.0) - (thruster.level > 0.0);
    ++thruster.owner->levelStores;
    thruster.level = stored;
}

void Reset() {
    World& w = TheWorld();
    while (!w.displays.empty()) CloseDisplay(w.displays.back().get());
    w.inSession = false;
    FreeAllVessels();
    EmptyStore(w.store);
    w.simTime = 0.0;
    w.mjdAtZero = MJD_J2000;
    w.modes.clear();
    w.inputBox = InputBox();
    w.hook = nullptr;
}

}  // namespace host
