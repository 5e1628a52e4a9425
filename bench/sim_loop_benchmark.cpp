/*
 * Times one simulated second of the loaded module per iteration: 60 host steps and one recorded
 * redraw. Loading, adding 30 vessels, the first draw and starting the countdowns happen before the
 * timed loop. RegisterSimLoopBenchmark stores the module path that SimulatedSeconds reads later.
 */
#include "sim_loop_benchmark.h"

#include "page_display.h"
#include "targets.h"

#include "gdi/gdi_device.h"
#include "host/host_driver.h"

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <unistd.h>

namespace bench {

namespace {

constexpr int VESSELS = 30;
constexpr int STEPS_PER_SECOND = 60;
constexpr DWORD KEY_INPUT = 38;
constexpr DWORD KEY_RUN_STOP = 31;

// Holds the path between registration and the run, since the benchmark function receives only its
// state.
std::string& ModulePath()
{
    static std::string path;
    return path;
}

// Each vessel in turn gets the focus, its coast time typed on the COAST line, and R/S.
void StartEveryCountdown(host::Display* display)
{
    for (int i = 0; i < host::VesselCount(); ++i) {
        host::SetFocus(host::VesselAt(i));
        host::PressKey(display, KEY_INPUT);
        // An iteration advances one second, so no vessel ignites within the first 99,000
        // iterations and each does countdown work.
        host::ConfirmInputBox("100000");
        host::PressKey(display, KEY_RUN_STOP);
    }
    host::SetFocus(host::VesselAt(0));
}

void AddVessels()
{
    for (int i = 0; i < VESSELS; ++i) {
        char name[32];
        snprintf(name, sizeof name, "Sim-%02d", i);
        host::AddVessel({name, {{THGROUP_MAIN, 2, 200000.0, 3200.0}, {THGROUP_HOVER, 4, 50000.0, 3000.0}},
                         10000.0, 1.0, 5000.0});
    }
}

// The host runs in the folder that holds "Sound\", where the module reads its default events at load.
host::Module* LoadFromHostFolder(std::string* error)
{
    char previous[4096];
    // The module is loaded from inside the assets folder, so a relative module path would be
    // resolved there. The earlier folder is restored only if the change succeeded.
    bool moved = getcwd(previous, sizeof previous) != nullptr && chdir(RIDER_ASSETS_DIR) == 0;
    host::Module* module = host::LoadModule(ModulePath(), error);
    if (moved && chdir(previous) != 0) *error += "; cannot return to " + std::string(previous);
    return module;
}

void SimulatedSeconds(benchmark::State& state)
{
    host::Reset();
    std::string error;
    host::Module* module = LoadFromHostFolder(&error);
    if (module == nullptr) {
        state.SkipWithError(("module file does not load: " + error).c_str());
        return;
    }
    AddVessels();
    host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), PAGE_SIZE, PAGE_SIZE);
    HDC hdc = gdi::CreateRecordingDC(PAGE_SIZE, PAGE_SIZE);
    host::Redraw(display, hdc);   // the first draw initialises the module's tables
    StartEveryCountdown(display);

    for (auto _ : state) {
        for (int k = 0; k < STEPS_PER_SECOND; ++k) host::Step(1.0 / STEPS_PER_SECOND);
        // Cleared before each redraw, so the record holds one redraw at a time.
        gdi::ClearCalls(hdc);
        host::Redraw(display, hdc);
    }
    gdi::DeleteDC(hdc);
    // The display uses a mode of the module, so it is closed before the module is unloaded.
    host::CloseDisplay(display);
    host::UnloadModule(module);
}

}  // namespace

void RegisterSimLoopBenchmark(const std::string& modulePath)
{
    if (modulePath.empty()) return;
    ModulePath() = modulePath;
    benchmark::RegisterBenchmark(DRIVER_SECOND, SimulatedSeconds);
}

}  // namespace bench
