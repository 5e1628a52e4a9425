// The floor of a step, built as a shared library like the module and loaded the same way, so that its
// host calls cross the same boundary: the host calls a step cannot avoid, at their minimum.
//   - the vessel count, and each served vessel's handle, interface and identity (its name);
//   - for each vessel that burns, the burning test's reads of its main group (count, first thruster,
//     its level);
//   - the simulation time;
//   - the focus interface, found among the interfaces this step already read.
#include "orbiter_api.h"

namespace {

constexpr int SERVED = 30;

VESSEL* interfaces[SERVED];
const char* volatile identitySink;
volatile double levelSink;

}  // namespace

// burning: the served vessels burn (their main group is read). Returns the focus slot, or -1.
extern "C" __attribute__((visibility("default"))) int RiderFloorStep(int burning)
{
    double now = oapiGetSimTime();
    levelSink = now;
    int count = static_cast<int>(oapiGetVesselCount());
    int served = count < SERVED ? count : SERVED;
    for (int i = 0; i < served; ++i) {
        VESSEL* vessel = oapiGetVesselInterface(oapiGetVesselByIndex(i));
        interfaces[i] = vessel;
        identitySink = vessel->GetName();
    }
    if (burning) {
        for (int i = 0; i < served; ++i) {
            VESSEL* vessel = interfaces[i];
            if (vessel->GetGroupThrusterCount(THGROUP_MAIN) == 0) continue;
            levelSink = vessel->GetThrusterLevel(vessel->GetGroupThruster(THGROUP_MAIN, 0));
        }
    }
    VESSEL* focus = oapiGetFocusInterface();
    for (int i = 0; i < served; ++i) {
        if (interfaces[i] == focus) return i;
    }
    return -1;
}
