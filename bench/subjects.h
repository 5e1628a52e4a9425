// What the benchmarks measure: the module file loaded as the host loads it, over the host stand-in,
// and a copy of the same module code over the trivial platform; each with the floor library built and
// loaded the same way. Worlds are built only through the host and the pilot's keys, as in a real run:
// nothing reaches into the module's tables.
#pragma once

#include "host/host_driver.h"

#include <string>

namespace bench {

constexpr double WORLD_TIME = 1000.0;   // simulation s at which the step benchmarks' worlds stand
constexpr int PAGE_SIZE = 512;          // pixels, width and height of the benchmarks' display

// Event k's window: [EVENT_SPACING k + 2, EVENT_SPACING k + 6] s of remaining coast time, 20 events.
constexpr double EVENT_SPACING = 10.0;
constexpr int BENCH_EVENTS = 20;

// The benchmarks' vessel: 2 main thrusters of 200 kN at 3200 m/s, 4 hover of 50 kN at 3000 m/s, 10 t of
// propellant, 5 t dry.
host::VesselDesc BenchShip(const std::string& name);

using PreStepFn = void (*)(double, double, double);
using FloorFn = int (*)(int);

enum class Platform { HostStandIn, Trivial };

struct Subject {
    Platform platform = Platform::HostStandIn;
    void* module = nullptr;            // dlopen handle of the module file
    PreStepFn preStep = nullptr;       // its opcPreStep
    FloorFn floor = nullptr;           // RiderFloorStep of the floor library over the same platform
    int modeId = -1;
    host::Display* display = nullptr;  // a display of the module's mode, PAGE_SIZE square
    HDC scratch = nullptr;             // a recording DC (recording off) for the pilot's redraws
    std::string error;                 // why the subject is not usable, when it is not
    bool Ready() const { return error.empty(); }
};

// Prepares the working folder (the sound events files the worlds load) and makes it current. Call
// before the first subject is loaded; false with a message when the folder cannot be written.
bool PrepareWorkFolder(const std::string& folder, std::string* error);

// The module file as the host loads it (dlopen, opcDLLInit), over the host stand-in the benchmark
// executable is linked with. Loaded at the first call and kept; its display is opened by the first
// world built (or OpenSubjectDisplay).
Subject& HostSubject();
// The module's code linked against the trivial platform, loaded with RTLD_DEEPBIND.
Subject& TrivialSubject();

// Opens the subject's display (once); false when the mode gives none.
bool OpenSubjectDisplay(Subject& subject);

struct WorldDesc {
    int listed = 30;        // vessels in the host's list
    int focus = 0;          // index of the focus vessel
    bool burning = false;   // the served vessels burn (coast 0, long burn) instead of counting down
};

// A world of fresh vessels, every served vessel started by the pilot: the focus moved to it, COAST
// and BURN typed, R/S. Counting down, each vessel's remaining time lies between two event windows
// (RemainingBetweenWindows); time stands still at WORLD_TIME. Ends with the focus on world.focus and one
// step. False with a message when a key or an entry was not taken.
bool BuildWorld(Subject& subject, const WorldDesc& world, std::string* error);

// The remaining coast time of vessel i: inside the windows' overall span but in none of them.
double RemainingBetweenWindows(int vessel);

// Loads the events file of count records (0, 10 or 20) through the Snd key; false when refused.
bool LoadEvents(Subject& subject, int count);

// The focus vessel's main level, as its platform holds it.
double FocusedMainLevel(Subject& subject, int index);

}  // namespace bench
