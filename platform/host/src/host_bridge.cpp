// The host stand-in's plain C face (host_bridge.h): each entry calls the host's own function of the
// same name. The objects passed in are the host's vessels and the face's display objects; a display
// object's data members sit where the host's MFD has them in either ABI, and only non-virtual members
// (Title, InvalidateDisplay) are called on it here.
#include "host/host_bridge.h"

#include "display_object_bridge.h"

namespace {

// Lets a program built for another C++ ABI use the host through plain C functions.
// RiderHostConnect is the way in: it stores the caller's table of display calls, which the host
// uses to drive that program's display objects, and returns HOST_CALLS, the table of the wrappers
// below. The wrappers keep no state of their own and turn the host's member calls and reference
// parameters into calls on plain pointers.
DWORD GetVesselCount() { return oapiGetVesselCount(); }
OBJHANDLE GetVesselByIndex(int index) { return oapiGetVesselByIndex(index); }
VESSEL* GetVesselInterface(OBJHANDLE vessel) { return oapiGetVesselInterface(vessel); }
VESSEL* GetFocusInterface() { return oapiGetFocusInterface(); }
OBJHANDLE GetFocusObject() { return oapiGetFocusObject(); }
PROPELLANT_HANDLE GetPropellantHandle(OBJHANDLE vessel, DWORD index) { return oapiGetPropellantHandle(vessel, index); }
double GetSimTime() { return oapiGetSimTime(); }
// The host takes the mode by reference, so the pointer is dereferenced unchecked and must not be
// null.
int RegisterMFDMode(MFDMODESPEC* mode) { return oapiRegisterMFDMode(*mode); }
bool UnregisterMFDMode(int id) { return oapiUnregisterMFDMode(id); }
void OpenInputBox(char* title, bool (*callback)(void*, char*, void*), char* text, int visible, void* userData)
{
    oapiOpenInputBox(title, callback, text, visible, userData);
}
// InitLib records the handle, then attaches the module file that LoadModule is opening; outside
// such a load only the handle is recorded.
void InitModule(HINSTANCE module) { InitLib(module); }
int DateAsInt(char* date) { return Date2Int(date); }

char* VesselGetName(const VESSEL* v) { return v->GetName(); }
DWORD VesselGetGroupThrusterCount(const VESSEL* v, THGROUP_TYPE group) { return v->GetGroupThrusterCount(group); }
THRUSTER_HANDLE VesselGetGroupThruster(const VESSEL* v, THGROUP_TYPE group, DWORD index)
{
    return v->GetGroupThruster(group, index);
}
void VesselSetThrusterLevel(const VESSEL* v, THRUSTER_HANDLE th, double level) { v->SetThrusterLevel(th, level); }
double VesselGetThrusterLevel(const VESSEL* v, THRUSTER_HANDLE th) { return v->GetThrusterLevel(th); }
double VesselGetThrusterMax(const VESSEL* v, THRUSTER_HANDLE th) { return v->GetThrusterMax(th); }
double VesselGetThrusterIsp(const VESSEL* v, THRUSTER_HANDLE th) { return v->GetThrusterIsp(th); }
double VesselGetPropellantEfficiency(const VESSEL* v, PROPELLANT_HANDLE ph) { return v->GetPropellantEfficiency(ph); }

void MfdTitle(const void* object, HDC hdc, const char* title) { static_cast<const MFD*>(object)->Title(hdc, title); }
// A request made before PlaceDisplayObject has set the object's host record, or while its display
// is closing, is dropped.
void MfdInvalidateDisplay(void* object) { static_cast<MFD*>(object)->InvalidateDisplay(); }

OBJHANDLE GetVesselByName(char* name) { return oapiGetVesselByName(name); }
void WriteScenarioString(FILEHANDLE scn, char* item, char* text) { oapiWriteScenario_string(scn, item, text); }
void WriteScenarioInt(FILEHANDLE scn, char* item, int value) { oapiWriteScenario_int(scn, item, value); }
void WriteScenarioFloat(FILEHANDLE scn, char* item, double value) { oapiWriteScenario_float(scn, item, value); }
bool ReadScenarioNextline(FILEHANDLE scn, char** line)
{
    // Starts as null so that a call that sets no text can be told from one that does.
    char* text = nullptr;
    const bool more = oapiReadScenario_nextline(scn, text);
    // Without text the caller's pointer keeps its old value, so the result must be checked before
    // *line is used.
    if (line && text) *line = text;
    return more;
}

// Filled by position: the order must match the members of RiderHostCalls. Swapping entries of the
// same signature, such as VesselGetThrusterLevel and VesselGetThrusterMax, would still compile but
// call the wrong function.
const RiderHostCalls HOST_CALLS = {
    GetVesselCount,
    GetVesselByIndex,
    GetVesselInterface,
    GetFocusInterface,
    GetFocusObject,
    GetPropellantHandle,
    GetSimTime,
    RegisterMFDMode,
    UnregisterMFDMode,
    OpenInputBox,
    InitModule,
    DateAsInt,
    VesselGetName,
    VesselGetGroupThrusterCount,
    VesselGetGroupThruster,
    VesselSetThrusterLevel,
    VesselGetThrusterLevel,
    VesselGetThrusterMax,
    VesselGetThrusterIsp,
    VesselGetPropellantEfficiency,
    MfdTitle,
    MfdInvalidateDisplay,
    GetVesselByName,
    WriteScenarioString,
    WriteScenarioInt,
    WriteScenarioFloat,
    ReadScenarioNextline,
};

}  // namespace

// Only the pointer to displayCalls is kept, so that table must outlive its use by the host. A
// later call replaces it, also for displays already open; with null, OpenDisplayObject returns
// null and no display opens.
extern "C" const RiderHostCalls* RiderHostConnect(const RiderDisplayCalls* displayCalls)
{
    host::SetDisplayCalls(displayCalls);
    return &HOST_CALLS;
}
