// What the harness's sound add-on probes were asked: OrbiterSound.dll (mingw-w64, the add-on's five C
// functions) and XRSound.dll (windows/msvc, the add-on's engine in the host's C++ ABI) each keep every
// call in this form and export three plain C functions to read and forget it. Plain C types only: the
// probes and the harness are built by different compilers.
#pragma once

extern "C" {

enum ProbeSoundOp {
    PROBE_CONNECT = 0,   // OrbiterSound's GetMFDId; XRSound's GetModuleXRSoundEngineInstance
    PROBE_LOAD = 1,
    PROBE_PLAY = 2,
    PROBE_STOP = 3,
    PROBE_OTHER = 4,     // a version or is-playing query
};

constexpr int PROBE_TEXT_SIZE = 128;

struct ProbeSoundCall {
    int op;             // ProbeSoundOp
    int connection;     // OrbiterSound: the connection id; XRSound: the engine's number (0, 1, ... since
                        // the last reset), -1 for none
    int channel;        // OrbiterSound: the slot; XRSound: the sound ID
    int loop;           // play: the loop flag as given (XRSound's bool as 0 or 1)
    int volume;         // OrbiterSound's play: 0 to 255
    float level;        // XRSound's play: 0.0 to 1.0
    int playbackType;   // XRSound's load
    int destroyed;      // XRSound: the call reached an engine that a simulation end had destroyed
    char text[PROBE_TEXT_SIZE];   // the module's name or the file name, cut to fit
};

// The probes' exports, by these names: calls so far, one of them (null outside the log), forget them.
typedef int (*ProbeSoundCallCountFunction)();
typedef const ProbeSoundCall* (*ProbeSoundCallAtFunction)(int index);
typedef void (*ProbeSoundResetFunction)();
// XRSound.dll's own: the simulation's end, which destroys every engine.
typedef void (*ProbeSimulationEndFunction)();

}  // extern "C"
