/*
 * Queries the host as a step must, and passes each name to DoNotOptimize so the compiler keeps the
 * reads.
 */
#include "host_floor.h"

#include "core/slot_tables.h"
#include "orbiter_api.h"

#include <benchmark/benchmark.h>

namespace bench {

int FloorStep()
{
    int count = static_cast<int>(oapiGetVesselCount());
    for (int i = 0; i < count && i < MAX_VESSELS; ++i) {
        VESSEL* vessel = oapiGetVesselInterface(oapiGetVesselByIndex(i));
        const char* name = vessel->GetName();
        benchmark::DoNotOptimize(name);
    }

    VESSEL* focus = oapiGetFocusInterface();
    // Bounds the scan: a focus that is not listed yields the vessel count.
    int listed = static_cast<int>(oapiGetVesselCount());
    int index = 0;
    while (index < listed && oapiGetVesselInterface(oapiGetVesselByIndex(index)) != focus) ++index;
    return index;
}

}  // namespace bench
