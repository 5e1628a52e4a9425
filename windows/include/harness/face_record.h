// What orbiter.exe, the host's face in the host's own C++ ABI, saw of the module's display objects:
// the messages of the last opening and the host's dynamic_cast on its object, the MFD base's
// constructions and destructions, and the last button menu as read at the host's packed stride. The harness (windows/src/harness_main.cpp) checks them.
// Plain C types only: the face is built by clang in Microsoft's ABI, the harness by mingw-w64.
#pragma once

#include <windows.h>

extern "C" {

constexpr int FACE_MAX_MESSAGES = 4;
constexpr int FACE_MAX_MENU = 12;

struct FaceMenuLine {
    const char* line1;
    const char* line2;
    char selchar;
};

struct FaceRecord {
    // Modes registered in all, and during the last InitLib (which the module's DllMain calls).
    long registrations;
    long registrationsInInitLib;
    // The last opening: the messages sent to the mode's procedure, in order, with what each returned.
    int messageCount;
    UINT messages[FACE_MAX_MESSAGES];
    void* results[FACE_MAX_MESSAGES];
    // Runs of the MFD base's constructor and destructor, and the object of the last destruction.
    long constructed;
    long destroyed;
    const void* lastDestroyed;
    // Objects deleted through slot 0 (the scalar deleting destructor).
    long deleted;
    // The last ButtonMenu (slot 6): its count and entries, read at menuStride bytes per entry.
    int menuCount;
    unsigned menuStride;
    FaceMenuLine menu[FACE_MAX_MENU];
    // sizeof(MFD) as the face was built.
    unsigned mfdSize;
    // The last opening's dynamic_cast<MFD2*> of the object, as the host makes it on every display it
    // opens: whether it ran, what it gave, and the code of the exception it raised (0 for none; the
    // host's catch(...) would swallow it, the face's __except keeps its code).
    int castRan;
    const void* castResult;
    unsigned long castException;
};

// Exported by the harness library (rider_harness.dll): runs the checks and the page drawing of its
// command line; record is the face's, filled as the host's calls go through it. The exit status.
#if defined(RIDER_HARNESS_LIBRARY)
__declspec(dllexport)
#else
__declspec(dllimport)
#endif
int RiderHarnessMain(const FaceRecord* record);

}  // extern "C"
