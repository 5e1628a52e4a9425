// The host's calls that a module imports from orbiter.exe, under the host's own decorated names (the
// declarations of orbiter_api.h; windows/msvc exports exactly the host's lists of them, the sessions
// table whole): each goes to the host stand-in's function of the same name. The MFD base's constructor
// and destructor are the face's own, as their objects are of this ABI; the base's inline virtual bodies
// come from orbiter_api.h.
#include "face.h"

DWORD oapiGetVesselCount() { return faceHost->oapiGetVesselCount(); }
OBJHANDLE oapiGetVesselByIndex(int index) { return faceHost->oapiGetVesselByIndex(index); }
VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel) { return faceHost->oapiGetVesselInterface(hVessel); }
VESSEL* oapiGetFocusInterface() { return faceHost->oapiGetFocusInterface(); }
OBJHANDLE oapiGetFocusObject() { return faceHost->oapiGetFocusObject(); }
PROPELLANT_HANDLE oapiGetPropellantHandle(OBJHANDLE hVessel, DWORD idx)
{
    return faceHost->oapiGetPropellantHandle(hVessel, idx);
}
double oapiGetSimTime() { return faceHost->oapiGetSimTime(); }
int oapiRegisterMFDMode(MFDMODESPEC& mode)
{
    ++faceRecord.registrations;
    return faceHost->oapiRegisterMFDMode(&mode);
}
bool oapiUnregisterMFDMode(int id) { return faceHost->oapiUnregisterMFDMode(id); }
void oapiOpenInputBox(char* title, bool (*Clbk)(void* id, char* str, void* usrdata), char* buf, int vislen,
                      void* usrdata)
{
    faceHost->oapiOpenInputBox(title, Clbk, buf, vislen, usrdata);
}

// The sessions table: a scenario's module block and vessels by name. The host's reader hands its line
// back through a reference; the C face takes the reference's address.
OBJHANDLE oapiGetVesselByName(char* name) { return faceHost->oapiGetVesselByName(name); }
void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string)
{
    faceHost->oapiWriteScenario_string(scn, item, string);
}
void oapiWriteScenario_int(FILEHANDLE scn, char* item, int value) { faceHost->oapiWriteScenario_int(scn, item, value); }
void oapiWriteScenario_float(FILEHANDLE scn, char* item, double value)
{
    faceHost->oapiWriteScenario_float(scn, item, value);
}
bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line) { return faceHost->oapiReadScenario_nextline(scn, &line); }

void InitLib(HINSTANCE hModule)
{
    const long before = faceRecord.registrations;
    faceHost->InitLib(hModule);
    faceRecord.registrationsInInitLib = faceRecord.registrations - before;
}
int Date2Int(char* date) { return faceHost->Date2Int(date); }

char* VESSEL::GetName() const { return faceHost->VesselGetName(this); }
DWORD VESSEL::GetGroupThrusterCount(THGROUP_TYPE thgt) const { return faceHost->VesselGetGroupThrusterCount(this, thgt); }
THRUSTER_HANDLE VESSEL::GetGroupThruster(THGROUP_TYPE thgt, DWORD idx) const
{
    return faceHost->VesselGetGroupThruster(this, thgt, idx);
}
void VESSEL::SetThrusterLevel(THRUSTER_HANDLE th, double level) const { faceHost->VesselSetThrusterLevel(this, th, level); }
double VESSEL::GetThrusterLevel(THRUSTER_HANDLE th) const { return faceHost->VesselGetThrusterLevel(this, th); }
double VESSEL::GetThrusterMax(THRUSTER_HANDLE th) const { return faceHost->VesselGetThrusterMax(this, th); }
double VESSEL::GetThrusterIsp(THRUSTER_HANDLE th) const { return faceHost->VesselGetThrusterIsp(this, th); }
double VESSEL::GetPropellantEfficiency(PROPELLANT_HANDLE ph) const
{
    return faceHost->VesselGetPropellantEfficiency(this, ph);
}

// As the host's: the size and the vessel; the cell size and the host's record stay 0 until the host
// sets them after the mode's procedure returned.
MFD::MFD(DWORD w, DWORD h, VESSEL* vessel) : W(w), H(h), cw(0), ch(0), pV(vessel), hostInstrument(nullptr)
{
    ++faceRecord.constructed;
}

MFD::~MFD()
{
    ++faceRecord.destroyed;
    faceRecord.lastDestroyed = this;
}

void MFD::Title(HDC hDC, const char* title) const { faceHost->MfdTitle(this, hDC, title); }
void MFD::InvalidateDisplay() { faceHost->MfdInvalidateDisplay(this); }
