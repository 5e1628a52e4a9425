// The module's one door into the host: every call the module makes into the host, and every host member
// of VESSEL and MFD it uses, goes through a function of this file. A reader who wants to know what the
// module asks of the host reads this file and orbiter_api.h, which says what each call is relied on for.
// The step calls most of these for every served vessel, so they are inline: the door costs nothing.
#pragma once

#include "host/orbiter_api.h"

// ---- time ------------------------------------------------------------------------------------------

// Simulation time, seconds.
inline double HostSimTime() { return oapiGetSimTime(); }

// ---- the vessel list -------------------------------------------------------------------------------

// Number of vessels in the simulation.
inline int HostVesselCount() { return static_cast<int>(oapiGetVesselCount()); }
// Interface of the vessel at index (0 to count - 1) of the host's list.
inline VESSEL* HostVesselAt(int index) { return oapiGetVesselInterface(oapiGetVesselByIndex(index)); }
// Interface of the vessel with the input focus; null when there is none.
inline VESSEL* HostFocusVessel() { return oapiGetFocusInterface(); }
// The vessel's name: its identity, at the same address for as long as the vessel exists.
inline const char* HostVesselName(const VESSEL* vessel) { return vessel->GetName(); }

// Interface of the vessel behind a handle the host passed to the module.
inline VESSEL* HostVesselOf(OBJHANDLE handle) { return oapiGetVesselInterface(handle); }

// ---- thrusters and propellant ----------------------------------------------------------------------

// Number of thrusters in a group of the vessel; 0 when it has none.
inline DWORD HostGroupThrusterCount(const VESSEL* vessel, THGROUP_TYPE group)
{
    return vessel->GetGroupThrusterCount(group);
}
// Thruster k (0 to count - 1) of a group.
inline THRUSTER_HANDLE HostGroupThruster(const VESSEL* vessel, THGROUP_TYPE group, DWORD k)
{
    return vessel->GetGroupThruster(group, k);
}
// Sets a thruster's level, 0 (off) to 1 (full).
inline void HostSetThrusterLevel(const VESSEL* vessel, THRUSTER_HANDLE thruster, double level)
{
    vessel->SetThrusterLevel(thruster, level);
}
// A thruster's level.
inline double HostThrusterLevel(const VESSEL* vessel, THRUSTER_HANDLE thruster)
{
    return vessel->GetThrusterLevel(thruster);
}
// A thruster's maximum thrust, newtons.
inline double HostThrusterMax(const VESSEL* vessel, THRUSTER_HANDLE thruster)
{
    return vessel->GetThrusterMax(thruster);
}
// A thruster's specific impulse, metres per second.
inline double HostThrusterIsp(const VESSEL* vessel, THRUSTER_HANDLE thruster)
{
    return vessel->GetThrusterIsp(thruster);
}
// The focus vessel's first propellant resource; null when it has none.
inline PROPELLANT_HANDLE HostFocusPropellant() { return oapiGetPropellantHandle(oapiGetFocusObject(), 0); }
// A propellant resource's efficiency factor.
inline double HostPropellantEfficiency(const VESSEL* vessel, PROPELLANT_HANDLE propellant)
{
    return vessel->GetPropellantEfficiency(propellant);
}

// ---- the mode, its displays and the input box ------------------------------------------------------

// Registers the display mode; the host keeps a pointer to the record while it is registered. Returns its id.
inline int HostRegisterMode(MFDMODESPEC& record) { return oapiRegisterMFDMode(record); }
inline void HostUnregisterMode(int id) { oapiUnregisterMFDMode(id); }
// Draws a display's title on its top row.
inline void HostDrawTitle(const MFD& display, HDC hdc, const char* title) { display.Title(hdc, title); }
// Makes the host redraw the display with its next frame.
inline void HostInvalidateDisplay(MFD& display) { display.InvalidateDisplay(); }
// Opens the one-line input box; the host calls callback(id, text, userData) when the pilot confirms.
// The host only reads the title.
inline void HostOpenInputBox(const char* title, bool (*callback)(void* id, char* text, void* userData),
                             int visibleLength, void* userData)
{
    oapiOpenInputBox(const_cast<char*>(title), callback, nullptr, visibleLength, userData);
}

// ---- the module's block of a scenario file ---------------------------------------------------------

// Writes the line "  <item> <text>" into the block being saved. The host only reads both texts.
inline void HostWriteScenarioLine(FILEHANDLE scn, const char* item, const char* text)
{
    oapiWriteScenario_string(scn, const_cast<char*>(item), const_cast<char*>(text));
}
// The block's next line (trimmed, cut at its first ';'), in the host's buffer until the next call; false
// at the block's END or at the end of the file.
inline bool HostReadScenarioLine(FILEHANDLE scn, const char*& line)
{
    char* text = nullptr;
    const bool more = oapiReadScenario_nextline(scn, text);
    line = text;
    return more && text != nullptr;
}

// ---- the host library ------------------------------------------------------------------------------

// The host library's module entry, with the module's handle.
inline void HostInitLib(HINSTANCE module) { InitLib(module); }
// A date "Mmm dd yyyy" as YYMMDD. The host only reads the text.
inline int HostDate2Int(const char* date) { return Date2Int(const_cast<char*>(date)); }
