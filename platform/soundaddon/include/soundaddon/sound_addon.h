// The sound add-on stand-in (OrbiterSound.so): a shared library the host loads before its modules.
// 40 connections of 10 slots. The first five functions are what a module's client looks up; the rest
// are the stand-in's own, for the host's driver (the simulator, tests), looked up the same way.
#pragma once

#define SOUND_ADDON_CONNECTIONS 40
#define SOUND_ADDON_SLOTS 10

extern "C" {

// The connection id for a module's identifier (the same id again for the same identifier), or -1 when
// all 40 are taken or the identifier is null.
int GetMFDId(const char* identifier);
// Loads a wave file (a host path) into a slot; 1 when it loaded, 0 otherwise.
int LoadMFDWaveOBSound3(int id, int slot, const char* path);
// Plays a slot's wave from its start. loop: non-zero repeats it; volume: 0 to 255; extra: not used.
int PlayMFDWaveOBSound3(int id, int slot, int loop, int volume, int extra);
// Stops a slot's wave; 1 when it was playing.
int StopMFDWave3(int id, int slot);
// The add-on's version.
int GetVersionOBSound3();

// ---- the stand-in's own ----
struct SoundAddonCall {
    double time;         // simulation time of the call (the host's oapiGetSimTime)
    int op;              // 0 connect, 1 load, 2 play, 3 stop
    int id;
    int slot;
    int a, b, c;         // play values
    int result;
    char text[260];      // the identifier or the path, cut to fit
};
// Calls logged so far, and one of them by index.
int SoundAddonCallCount();
const SoundAddonCall* SoundAddonCallAt(int index);
// Forgets the log, the connections, the loaded waves and the mix.
void SoundAddonReset();
// Writes what was played as one WAV timeline (each play starts its wave at the call's simulation time,
// each stop cuts it) from time 0 to endTime seconds. 1 on success; otherwise 0 and a message in error.
int SoundAddonWriteMix(const char* path, double endTime, char* error, int errorSize);
// Where the last sound played ends, in simulation seconds: each play's start plus its wave's length, or
// where it was cut; 0 when nothing sounded; infinity while a loop that was never cut plays.
double SoundAddonMixEnd();
// The longest mix a WAV file holds, in seconds (its sizes are 32-bit).
double SoundAddonMixLimit();
}

// Function pointer types, for dlsym.
typedef int (*GetMFDIdFn)(const char*);
typedef int (*LoadMFDWaveOBSound3Fn)(int, int, const char*);
typedef int (*PlayMFDWaveOBSound3Fn)(int, int, int, int, int);
typedef int (*StopMFDWave3Fn)(int, int);
typedef int (*GetVersionOBSound3Fn)();
