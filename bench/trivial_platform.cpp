// The trivial platform: the host calls of a step and of a redraw as plain array reads, and every GDI
// call as a function that does nothing. A copy of the module linked against this library and loaded
// with RTLD_DEEPBIND binds its host and GDI calls here, behind the same shared-library boundary as the
// real stand-ins; every call it does not find here (mode registration, input boxes, the MFD base's
// construction) goes on to the host stand-in. What a step costs against it is the module's own work
// plus the bare cost of its calls: the physical limit of a step, and the module's own part of a redraw.
#include "orbiter_api.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#define TRIVIAL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int POOL = 16384;       // vessels handed out over a whole run: each world takes fresh ones
constexpr int LISTED = 128;       // vessels in one world at most
constexpr int MAIN_THRUSTERS = 2;
constexpr int HOVER_THRUSTERS = 4;

struct TrivialVessel : VESSEL {
    char name[16];
    double main[MAIN_THRUSTERS];
    double hover[HOVER_THRUSTERS];
    double propellantEfficiency;
};

TrivialVessel pool[POOL];
int poolUsed;
TrivialVessel* listed[LISTED];
int listedCount;
TrivialVessel* focus;
double simTime;
int fuel;   // the propellant resource's handle: its address is all that is compared

const TrivialVessel& Self(const VESSEL* vessel) { return *static_cast<const TrivialVessel*>(vessel); }

}  // namespace

// ---- the driver's side ------------------------------------------------------------------------------

// A world of count vessels never listed before (fresh identities), the first with the focus. False
// when the pool or the list has no room.
TRIVIAL_EXPORT bool RiderTrivialSetVessels(int count)
{
    if (count < 0 || count > LISTED || poolUsed + count > POOL) return false;
    for (int i = 0; i < count; ++i) {
        TrivialVessel& vessel = pool[poolUsed++];
        snprintf(vessel.name, sizeof vessel.name, "Trivial-%d", i);
        memset(vessel.main, 0, sizeof vessel.main);
        memset(vessel.hover, 0, sizeof vessel.hover);
        vessel.propellantEfficiency = 1.0;
        listed[i] = &vessel;
    }
    listedCount = count;
    focus = count > 0 ? listed[0] : nullptr;
    return true;
}

TRIVIAL_EXPORT void RiderTrivialSetFocus(int index)
{
    if (index >= 0 && index < listedCount) focus = listed[index];
}

TRIVIAL_EXPORT void RiderTrivialSetTime(double t) { simTime = t; }

TRIVIAL_EXPORT double RiderTrivialMainLevel(int index)
{
    return index >= 0 && index < listedCount ? listed[index]->main[0] : 0.0;
}

// ---- the host's calls -------------------------------------------------------------------------------

DWORD oapiGetVesselCount() { return static_cast<DWORD>(listedCount); }

OBJHANDLE oapiGetVesselByIndex(int index) { return index >= 0 && index < listedCount ? listed[index] : nullptr; }

VESSEL* oapiGetVesselInterface(OBJHANDLE vessel) { return static_cast<TrivialVessel*>(vessel); }

VESSEL* oapiGetFocusInterface() { return focus; }

OBJHANDLE oapiGetFocusObject() { return focus; }

PROPELLANT_HANDLE oapiGetPropellantHandle(OBJHANDLE, DWORD) { return &fuel; }

double oapiGetSimTime() { return simTime; }

char* VESSEL::GetName() const { return const_cast<char*>(Self(this).name); }

DWORD VESSEL::GetGroupThrusterCount(THGROUP_TYPE group) const
{
    return group == THGROUP_MAIN ? MAIN_THRUSTERS : group == THGROUP_HOVER ? HOVER_THRUSTERS : 0;
}

THRUSTER_HANDLE VESSEL::GetGroupThruster(THGROUP_TYPE group, DWORD k) const
{
    TrivialVessel& self = const_cast<TrivialVessel&>(Self(this));
    return group == THGROUP_MAIN ? &self.main[k] : &self.hover[k];
}

void VESSEL::SetThrusterLevel(THRUSTER_HANDLE thruster, double level) const
{
    *static_cast<double*>(thruster) = level;
}

double VESSEL::GetThrusterLevel(THRUSTER_HANDLE thruster) const { return *static_cast<double*>(thruster); }

double VESSEL::GetThrusterMax(THRUSTER_HANDLE) const { return 200000.0; }

double VESSEL::GetThrusterIsp(THRUSTER_HANDLE) const { return 3200.0; }

double VESSEL::GetPropellantEfficiency(PROPELLANT_HANDLE) const { return Self(this).propellantEfficiency; }

void MFD::Title(HDC, const char*) const {}

// ---- GDI, doing nothing -----------------------------------------------------------------------------

namespace {
int object;   // the one handle every Create call gives
}

UINT WINAPI SetTextAlign(HDC, UINT) { return 0; }
BOOL WINAPI MoveToEx(HDC, int, int, POINT*) { return 1; }
BOOL WINAPI LineTo(HDC, int, int) { return 1; }
int WINAPI SetBkMode(HDC, int) { return OPAQUE; }
COLORREF WINAPI SetBkColor(HDC, COLORREF) { return 0; }
COLORREF WINAPI SetTextColor(HDC, COLORREF) { return 0; }
BOOL WINAPI TextOutA(HDC, int, int, LPCSTR, int) { return 1; }
HPEN WINAPI CreatePen(int, int, COLORREF) { return reinterpret_cast<HPEN>(&object); }
HBRUSH WINAPI CreateSolidBrush(COLORREF) { return reinterpret_cast<HBRUSH>(&object); }
HFONT WINAPI CreateFontA(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, LPCSTR)
{
    return reinterpret_cast<HFONT>(&object);
}
HGDIOBJ WINAPI SelectObject(HDC, HGDIOBJ) { return &object; }
BOOL WINAPI DeleteObject(HGDIOBJ) { return 1; }
BOOL WINAPI BeginPath(HDC) { return 1; }
BOOL WINAPI EndPath(HDC) { return 1; }
BOOL WINAPI FillPath(HDC) { return 1; }
int WINAPI lstrlenA(LPCSTR text) { return text != nullptr ? static_cast<int>(strlen(text)) : 0; }
