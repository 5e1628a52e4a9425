// The XRSound add-on's module engine, as the module reaches it. The add-on hands each module an engine
// (a C++ object of the host compiler's ABI) from one C function; the module calls the first five slots
// of its vtable and nothing else. The slots are declared here as a table of function pointers with the
// calling convention of the host's member functions, so that neither the order of the slots nor the
// convention depends on how this compiler lays out a class of its own:
//   slot 0  float GetVersion() const
//   slot 1  bool LoadWav(int soundID, const char* fileName, int playbackType)   false: file missing
//   slot 2  bool PlayWav(int soundID, bool loop, float volume)                  false: ID never loaded
//   slot 3  bool StopWav(int soundID)
//   slot 4  bool IsWavPlaying(int soundID)
// The engine belongs to the add-on, which destroys every module engine at each simulation end: never
// delete one, and never keep one past the end of its session.
#pragma once

#include <stddef.h>

// Member functions of Microsoft's 32-bit ABI take the object in ECX (thiscall) and pop their own
// arguments; the 64-bit ABI, and the POSIX one the stand-ins are built in, pass the object first.
#if defined(_MSC_VER) && defined(_M_IX86)
#define XRSOUND_MEMBER_CALL __thiscall
#else
#define XRSOUND_MEMBER_CALL
#endif

struct XRSoundEngine;

typedef float(XRSOUND_MEMBER_CALL* XRSoundGetVersionSlot)(const XRSoundEngine* self);
typedef bool(XRSOUND_MEMBER_CALL* XRSoundLoadWavSlot)(XRSoundEngine* self, int soundID, const char* fileName,
                                                      int playbackType);
typedef bool(XRSOUND_MEMBER_CALL* XRSoundPlayWavSlot)(XRSoundEngine* self, int soundID, bool loop, float volume);
typedef bool(XRSOUND_MEMBER_CALL* XRSoundStopWavSlot)(XRSoundEngine* self, int soundID);
typedef bool(XRSOUND_MEMBER_CALL* XRSoundIsWavPlayingSlot)(XRSoundEngine* self, int soundID);

// The first slots of the engine's vtable, in order; the add-on's later slots are not used.
struct XRSoundEngineSlots {
    XRSoundGetVersionSlot getVersion;       // slot 0
    XRSoundLoadWavSlot loadWav;             // slot 1
    XRSoundPlayWavSlot playWav;             // slot 2
    XRSoundStopWavSlot stopWav;             // slot 3
    XRSoundIsWavPlayingSlot isWavPlaying;   // slot 4
};

// An engine as the module sees it: its first word is the vtable pointer; nothing else of it is read.
struct XRSoundEngine {
    const XRSoundEngineSlots* slots;
};

// The add-on's one C function (C linkage, the default calling convention, cdecl): the engine registered
// under a module's unique name, created at its first call in a session; null for a null or empty name.
typedef XRSoundEngine* (*GetModuleXRSoundEngineInstanceFunction)(const char* uniqueModuleName);

// The export's name, and the add-on's file name on each platform (the host loads it under this name).
#define XRSOUND_ENGINE_EXPORT "GetModuleXRSoundEngineInstance"
#define XRSOUND_WINDOWS_FILE "XRSound.dll"
#define XRSOUND_POSIX_FILE "XRSound.so"

constexpr int XRSOUND_PLAYBACK_GLOBAL = 7;      // playbackType: not tied to a vessel
constexpr int XRSOUND_FIRST_ADDON_ID = 10000;   // IDs 10000 to 11999 are the add-on's own sounds
constexpr int XRSOUND_LAST_ADDON_ID = 11999;

// The engine's layout is the same on both bitnesses: one pointer to five consecutive slots, each a
// pointer, and bool, int and float of Microsoft's sizes (bool returns in AL, float in ST0 or XMM0).
static_assert(sizeof(XRSoundEngine) == sizeof(void*), "an engine starts with its vtable pointer");
static_assert(offsetof(XRSoundEngine, slots) == 0, "the vtable pointer is the object's first word");
static_assert(sizeof(XRSoundEngineSlots) == 5 * sizeof(void*), "five slots, no padding between them");
static_assert(offsetof(XRSoundEngineSlots, getVersion) == 0 * sizeof(void*), "GetVersion is slot 0");
static_assert(offsetof(XRSoundEngineSlots, loadWav) == 1 * sizeof(void*), "LoadWav is slot 1");
static_assert(offsetof(XRSoundEngineSlots, playWav) == 2 * sizeof(void*), "PlayWav is slot 2");
static_assert(offsetof(XRSoundEngineSlots, stopWav) == 3 * sizeof(void*), "StopWav is slot 3");
static_assert(offsetof(XRSoundEngineSlots, isWavPlaying) == 4 * sizeof(void*), "IsWavPlaying is slot 4");
static_assert(sizeof(XRSoundLoadWavSlot) == sizeof(void*), "a slot holds a plain code pointer");
static_assert(sizeof(bool) == 1 && sizeof(int) == 4 && sizeof(float) == 4, "the host's sizes of bool, int, float");
