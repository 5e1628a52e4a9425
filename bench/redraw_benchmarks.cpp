#include "redraw_benchmarks.h"

#include "subjects.h"
#include "targets.h"

#include "gdi/gdi_device.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

enum class Surface { Cairo, Recording, RecordingOff, Nothing };

// The focus vessel counts down, so the page shows a running clock, lamps and both engine rows.
void Redraw(benchmark::State& state, Surface surface)
{
    Subject& subject = surface == Surface::Nothing ? TrivialSubject() : HostSubject();
    std::string error;
    if (!BuildWorld(subject, WorldDesc{30, 0, false}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    HDC hdc = surface == Surface::Cairo ? gdi::CreateImageDC(PAGE_SIZE, PAGE_SIZE)
                                        : gdi::CreateRecordingDC(PAGE_SIZE, PAGE_SIZE);
    const bool recording = surface == Surface::Recording;
    gdi::SetRecording(hdc, recording);
    for (auto _ : state) {
        host::Redraw(subject.display, hdc);
        if (recording) gdi::ClearCalls(hdc);   // as rider-sim clears it before each observation
    }
    gdi::DeleteDC(hdc);
}

}  // namespace

void RegisterRedrawBenchmarks()
{
    benchmark::RegisterBenchmark(REDRAW_RENDERED, Redraw, Surface::Cairo);
    benchmark::RegisterBenchmark(REDRAW_RECORDING, Redraw, Surface::Recording);
    benchmark::RegisterBenchmark(REDRAW_RECORDING_OFF, Redraw, Surface::RecordingOff);
    benchmark::RegisterBenchmark(REDRAW_MODULE_OWN, Redraw, Surface::Nothing);
}

}  // namespace bench
