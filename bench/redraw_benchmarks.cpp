#include "redraw_benchmarks.h"

#include "countdown_world.h"
#include "page_display.h"
#include "targets.h"

#include "gdi/gdi_device.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

// The focus vessel counts down, so the page shows a running clock, lamps and both engine rows.
void Redraw(benchmark::State& state, bool recording)
{
    BuildCountdownWorld(30, 20);
    PageDisplay display;
    MFD* page = display.Object();
    if (page == nullptr) {
        state.SkipWithError("no display of the mode opened");
        return;
    }
    HDC hdc = recording ? gdi::CreateRecordingDC(PAGE_SIZE, PAGE_SIZE) : gdi::CreateImageDC(PAGE_SIZE, PAGE_SIZE);
    display.Prepare(hdc);
    for (auto _ : state) {
        page->Update(hdc);
        if (recording) gdi::ClearCalls(hdc);   // the record would otherwise grow without end
    }
    display.Release(hdc);
    gdi::DeleteDC(hdc);
}

}  // namespace

void RegisterRedrawBenchmarks()
{
    benchmark::RegisterBenchmark(REDRAW_RECORDING, Redraw, true);
    benchmark::RegisterBenchmark(REDRAW_RENDERED, Redraw, false);
}

}  // namespace bench
