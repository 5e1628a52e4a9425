// The XRSound add-on stand-in (XRSound.so): a shared library the host loads before its modules. A module
// gets an engine of its own from GetModuleXRSoundEngineInstance and calls the engine's first five
// virtual functions; the rest of this header is the stand-in's own, for the host's driver (the
// simulator, tests), looked up with dlsym like the function a module's client looks up.
//
// An engine's sounds, as the add-on keeps them: each sound ID of an engine holds one sound. Loading
// another file under an ID stops and replaces the sound held there; loading the same file name again
// (ignoring letter case) changes nothing; a file that does not open or decode leaves the sound held
// before, still playing if it was. PlayWav on a sound that is playing only changes its loop flag and
// volume (0.0 to 1.0); it does not restart it. IDs 10000 to 11999 are the add-on's own sounds: a module's
// call under one of them does nothing and answers false. The engines live for one simulation session:
// XRSoundSimulationEnd destroys every one of them.
#pragma once

#define XRSOUND_EXPORT __attribute__((visibility("default")))

// A module's engine: the add-on's object, never deleted by a module.
class XRSoundModuleEngine {
public:
    virtual float GetVersion() const = 0;
    // False when the file does not open or decode, or for an ID of the add-on's own.
    virtual bool LoadWav(int soundID, const char* fileName, int playbackType) = 0;
    // False for an ID that holds no sound.
    virtual bool PlayWav(int soundID, bool loop, float volume) = 0;
    // False for an ID that holds no sound; true otherwise, playing or not.
    virtual bool StopWav(int soundID) = 0;
    virtual bool IsWavPlaying(int soundID) = 0;

protected:
    ~XRSoundModuleEngine() = default;
};

extern "C" {

// The engine registered under a module's name in this session, created at the name's first call; null
// for a null or empty name.
XRSOUND_EXPORT XRSoundModuleEngine* GetModuleXRSoundEngineInstance(const char* uniqueModuleName);

// ---- the stand-in's own ----
enum XRSoundOp {
    XRSOUND_OP_ENGINE = 0,       // GetModuleXRSoundEngineInstance: text the name, result the engine
    XRSOUND_OP_LOAD = 1,         // LoadWav: id, text the file name, playbackType
    XRSOUND_OP_PLAY = 2,         // PlayWav: id, loop, volume
    XRSOUND_OP_STOP = 3,         // StopWav: id
    XRSOUND_OP_IS_PLAYING = 4,   // IsWavPlaying: id
    XRSOUND_OP_VERSION = 5,      // GetVersion
    XRSOUND_OP_SESSION_END = 6,  // XRSoundSimulationEnd: result the engines destroyed
};

struct XRSoundCall {
    double time;        // simulation time of the call (the host's oapiGetSimTime)
    int op;             // XRSoundOp
    int engine;         // the engine's number, counted from 0 in order of creation since the last reset;
                        // -1 when there is none
    int id;             // the sound ID
    int loop;           // PlayWav's loop flag, 0 or 1
    float volume;       // PlayWav's volume as asked
    int playbackType;   // LoadWav's
    int result;         // 1 true, 0 false; the engine's number or -1; the version times 10
    int destroyed;      // 1: the call reached an engine that a simulation end had destroyed, and did nothing
    char text[260];     // the module's name or the file name, cut to fit
};
// Calls logged so far, and one of them by index.
XRSOUND_EXPORT int XRSoundCallCount();
XRSOUND_EXPORT const XRSoundCall* XRSoundCallAt(int index);
// Forgets the log, every engine, the loaded waves and the mix.
XRSOUND_EXPORT void XRSoundReset();
// The simulation's end: every module engine is destroyed and every sound stops. An engine pointer a
// module kept is dangling from then on; the stand-in keeps the objects until XRSoundReset, so that a
// late call is logged (destroyed 1) instead of reaching freed memory.
XRSOUND_EXPORT void XRSoundSimulationEnd();
// Writes what was played as one WAV timeline, from time 0 to endTime seconds, with the mixer the
// OrbiterSound stand-in uses: the same plays give the same file. 1 on success; otherwise 0 and a message
// in error.
XRSOUND_EXPORT int XRSoundWriteMix(const char* path, double endTime, char* error, int errorSize);
// Where the last sound played ends, in simulation seconds; 0 when nothing sounded; infinity while a loop
// that was never cut plays.
XRSOUND_EXPORT double XRSoundMixEnd();
// The longest mix a WAV file holds, in seconds.
XRSOUND_EXPORT double XRSoundMixLimit();
}

// Function pointer types, for dlsym.
typedef XRSoundModuleEngine* (*GetModuleXRSoundEngineInstanceFn)(const char*);
typedef int (*XRSoundCallCountFn)();
typedef const XRSoundCall* (*XRSoundCallAtFn)(int);
typedef void (*XRSoundResetFn)();
typedef void (*XRSoundSimulationEndFn)();
typedef int (*XRSoundWriteMixFn)(const char*, double, char*, int);
typedef double (*XRSoundMixEndFn)();
typedef double (*XRSoundMixLimitFn)();
