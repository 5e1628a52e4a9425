// The host stand-in seen through plain C calls, for a program of another C++ ABI: the Windows harness's
// orbiter.exe is built in the host's own ABI (Microsoft's, by clang), the host stand-in with mingw-w64
// (GCC's ABI, with its C++ standard library). Between them only tables of C function pointers pass,
// which both compilers lay out and call alike; class objects pass as addresses and are never touched
// across: the MFD and VESSEL classes have the same data layout in both ABIs (orbiter_api.h holds it),
// but their virtual tables do not.
//
//   orbiter.exe's exported host calls (what the module imports) -> RiderHostCalls -> the host stand-in
//   the host stand-in's calls on display objects -> RiderDisplayCalls -> orbiter.exe's MSVC virtual calls
#pragma once

#include "orbiter_api.h"

extern "C" {

// Everything the host does on a display object, done by the face in the objects' own ABI; the
// addresses are the objects'. Each is the call of display_object_calls.h of the same name.
struct RiderDisplayCalls {
    // The mode's procedure, with message 4 and then, only when that gives no object, message 1.
    void* (*open)(OAPI_MSGTYPE (*proc)(UINT, UINT, WPARAM, LPARAM), UINT mode, DWORD width, DWORD height,
                  VESSEL* vessel);
    // cw, ch and the host's record, set after the procedure returned.
    void (*place)(void* object, DWORD cw, DWORD ch, void* instrument);
    void (*update)(void* object, HDC hdc);                                 // slot 1
    bool (*consumeKeyBuffered)(void* object, DWORD key);                   // slot 2
    bool (*consumeButton)(void* object, int button, int event);            // slot 4
    const char* (*buttonLabel)(void* object, int button);                  // slot 5
    int (*buttonMenu)(const void* object, const MFDBUTTONMENU** menu);     // slot 6
    void (*destroy)(void* object);                                         // slot 0: delete
};

// The host's calls the module makes, each forwarded to the host stand-in's function of the same name.
// VESSEL and MFD members take the object's address first.
struct RiderHostCalls {
    DWORD (*oapiGetVesselCount)();
    OBJHANDLE (*oapiGetVesselByIndex)(int index);
    VESSEL* (*oapiGetVesselInterface)(OBJHANDLE vessel);
    VESSEL* (*oapiGetFocusInterface)();
    OBJHANDLE (*oapiGetFocusObject)();
    PROPELLANT_HANDLE (*oapiGetPropellantHandle)(OBJHANDLE vessel, DWORD index);
    double (*oapiGetSimTime)();
    int (*oapiRegisterMFDMode)(MFDMODESPEC* mode);
    bool (*oapiUnregisterMFDMode)(int id);
    void (*oapiOpenInputBox)(char* title, bool (*callback)(void*, char*, void*), char* text, int visible,
                             void* userData);
    void (*InitLib)(HINSTANCE module);
    int (*Date2Int)(char* date);

    char* (*VesselGetName)(const VESSEL* vessel);
    DWORD (*VesselGetGroupThrusterCount)(const VESSEL* vessel, THGROUP_TYPE group);
    THRUSTER_HANDLE (*VesselGetGroupThruster)(const VESSEL* vessel, THGROUP_TYPE group, DWORD index);
    void (*VesselSetThrusterLevel)(const VESSEL* vessel, THRUSTER_HANDLE thruster, double level);
    double (*VesselGetThrusterLevel)(const VESSEL* vessel, THRUSTER_HANDLE thruster);
    double (*VesselGetThrusterMax)(const VESSEL* vessel, THRUSTER_HANDLE thruster);
    double (*VesselGetThrusterIsp)(const VESSEL* vessel, THRUSTER_HANDLE thruster);
    double (*VesselGetPropellantEfficiency)(const VESSEL* vessel, PROPELLANT_HANDLE propellant);

    void (*MfdTitle)(const void* object, HDC hdc, const char* title);
    void (*MfdInvalidateDisplay)(void* object);

    // The sessions' calls (host-abi/sessions.md), after every earlier one so that a face built before
    // them still finds its own where they were.
    OBJHANDLE (*oapiGetVesselByName)(char* name);
    void (*oapiWriteScenario_string)(FILEHANDLE scn, char* item, char* text);
    void (*oapiWriteScenario_int)(FILEHANDLE scn, char* item, int value);
    void (*oapiWriteScenario_float)(FILEHANDLE scn, char* item, double value);
    bool (*oapiReadScenario_nextline)(FILEHANDLE scn, char** line);   // the host's char*& as a pointer
};

// Exported by the host stand-in's Windows library (rider_host.dll): makes displayCalls the host's calls
// on display objects from now on and gives the host's calls. displayCalls must live as long as the
// library.
#if defined(RIDER_HOST_BRIDGE_LIBRARY)
__declspec(dllexport)
#else
__declspec(dllimport)
#endif
const RiderHostCalls* RiderHostConnect(const RiderDisplayCalls* displayCalls);

}  // extern "C"
