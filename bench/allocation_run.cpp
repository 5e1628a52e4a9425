#include "allocation_run.h"

#include "countdown_world.h"
#include "list_permutations.h"
#include "page_display.h"
#include "targets.h"

#include "core/slot_tables.h"
#include "gdi/gdi_device.h"
#include "module_callbacks.h"

namespace bench {

namespace {

constexpr int STEPS_PER_SECOND = 60;
constexpr int RUN_SECONDS = 30;
constexpr DWORD KEY_RUN_STOP = 31;

// Countdowns of 6 s and more, 0.4 s apart, through the windows [2, 6] and [12, 16]; short burns, hover
// on every other vessel.
void StartStaggeredRuns()
{
    for (int i = 0; i < MAX_VESSELS && i < host::VesselCount(); ++i) {
        sequenceSlots[i].ignitionTime = WORLD_TIME + 6.0 + 0.4 * i;
        sequenceSlots[i].burnTime = 1.5;
        panelSlots[i].hoverEnabled = static_cast<uint8_t>(i % 2);
    }
}

void Add(AllocationCounts& sum, const AllocationCounts& counts)
{
    sum.module += counts.module;
    sum.platform += counts.platform;
}

// What the pilot and the world do at a given step of the run (none of it counted).
void Happenings(int step, PageDisplay& display, ListPermutations& permutations)
{
    if (step % STEPS_PER_SECOND == 0) {
        int index = (step / STEPS_PER_SECOND) % host::VesselCount();
        host::SetFocus(host::VesselAt(index));
    }
    if (step == 2 * STEPS_PER_SECOND + 30 || step == 2 * STEPS_PER_SECOND + 45) {
        host::PressKey(display.Handle(), KEY_RUN_STOP);   // stop a countdown, then resume it
    }
    if (step == 10 * STEPS_PER_SECOND + 30) {
        host::SetThrusterLevelAsPilot(host::VesselAt(10), THGROUP_MAIN, 0, 0.0);   // an abort
    }
    if (step == 20 * STEPS_PER_SECOND) host::RemoveVessel(3);
    if (step == 21 * STEPS_PER_SECOND) host::AddVessel({"Late arrival", {{THGROUP_MAIN, 1, 1000.0, 3000.0}}});
    if (step == 22 * STEPS_PER_SECOND) permutations.ApplyNext();
}

AllocationCounts CountedRedraw(PageDisplay& display, HDC hdc)
{
    StartCounting();
    host::Redraw(display.Handle(), hdc);
    return StopCounting();
}

}  // namespace

AllocationRun CountRunAllocations()
{
    SetModuleObject(reinterpret_cast<const void*>(&opcPreStep));
    BuildCountdownWorld(30, 20);
    StartStaggeredRuns();
    PageDisplay display;
    ListPermutations permutations(30);
    HDC image = gdi::CreateImageDC(PAGE_SIZE, PAGE_SIZE);
    HDC recording = gdi::CreateRecordingDC(PAGE_SIZE, PAGE_SIZE);

    AllocationRun run;
    for (int step = 0; step < RUN_SECONDS * STEPS_PER_SECOND; ++step) {
        Happenings(step, display, permutations);
        StartCounting();
        opcPreStep(host::SimTime(), 1.0 / STEPS_PER_SECOND, 0.0);
        Add(run.step, StopCounting());
        ++run.steps;
        host::Step(1.0 / STEPS_PER_SECOND);
        if (step % STEPS_PER_SECOND == STEPS_PER_SECOND / 2) {
            Add(run.redraw, CountedRedraw(display, image));
            Add(run.redraw, CountedRedraw(display, recording));
            gdi::ClearCalls(recording);
            run.redraws += 2;
        }
    }
    gdi::DeleteDC(recording);
    gdi::DeleteDC(image);
    return run;
}

void RecordAllocations(const AllocationRun& run, Results& results)
{
    if (run.steps == 0 || run.redraws == 0) return;
    results.Add(ALLOC_STEP_MODULE, static_cast<double>(run.step.module) / run.steps);
    results.Add(ALLOC_STEP_PLATFORM, static_cast<double>(run.step.platform) / run.steps);
    results.Add(ALLOC_REDRAW_MODULE, static_cast<double>(run.redraw.module) / run.redraws);
    results.Add(ALLOC_REDRAW_PLATFORM, static_cast<double>(run.redraw.platform) / run.redraws);
}

}  // namespace bench
