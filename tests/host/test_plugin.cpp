// A module file for the host's tests, loaded with dlopen as the host loads any module. Its entry does
// what a module's standard entry does (InitLib at load, opcDLLExit at unload); its callbacks record
// what they saw, which the tests read through TestPluginRecord.
#include "orbiter_api.h"
#include "test_plugin_record.h"

#include <dlfcn.h>

DLLCLBK void opcDLLExit(HINSTANCE);

namespace {

TestPluginRecord record;
MFDMODESPEC desc;
char modeName[] = "Test Plugin Mode";

HINSTANCE OwnBase() {
    Dl_info info;
    return dladdr(reinterpret_cast<void*>(&OwnBase), &info) ? static_cast<HINSTANCE>(info.dli_fbase) : nullptr;
}

class PluginDisplay : public MFD {
public:
    PluginDisplay(DWORD w, DWORD h, VESSEL* v) : MFD(w, h, v) {
        ++record.displaysMade;
        record.cwInConstructor = cw;
        record.chInConstructor = ch;
    }
    ~PluginDisplay() override { ++record.displaysDestroyed; }
    void Update(HDC) override {}
    bool ConsumeKeyBuffered(DWORD) override {
        record.cwAtKey = cw;
        record.chAtKey = ch;
        return true;
    }
};

// Opens on message 1 only, as the module does; message 4 is answered with 0.
OAPI_MSGTYPE MsgProc(UINT msg, UINT mode, WPARAM wparam, LPARAM lparam) {
    const int n = record.messageCount++;
    if (n < TestPluginRecord::KEPT) {
        record.messages[n] = msg;
        record.messageModes[n] = mode;
        record.wparams[n] = wparam;
        record.lparams[n] = lparam;
    }
    if (msg == OAPI_MSG_MFD_OPENEDEX && wparam != 0) {
        const MFDMODEOPENSPEC* size = reinterpret_cast<const MFDMODEOPENSPEC*>(wparam);
        record.openedWidth = size->w;
        record.openedHeight = size->h;
    }
    if (msg != OAPI_MSG_MFD_OPENED) return 0;
    return reinterpret_cast<OAPI_MSGTYPE>(
        new PluginDisplay(wparam & 0xFFFF, (wparam >> 16) & 0xFFFF, reinterpret_cast<VESSEL*>(lparam)));
}

bool BoxCallback(void*, char*, void*) { return true; }

__attribute__((constructor)) void Attach() {
    InitLib(OwnBase());
    record.initCallsByInitLib = record.initCalls;
}
__attribute__((destructor)) void Detach() { opcDLLExit(OwnBase()); }

}  // namespace

DLLCLBK void opcDLLInit(HINSTANCE hDLL) {
    ++record.initCalls;
    record.initHandle = hDLL;
    record.ownBase = OwnBase();
    desc.name = modeName;
    desc.key = 20;
    desc.msgproc = MsgProc;
    record.modeId = oapiRegisterMFDMode(desc);
}

// Records the host's time and arguments, and sets the first vessel's first main thruster to full so a
// test sees whether the physics of the same step used the level.
DLLCLBK void opcPreStep(double simt, double simdt, double mjd) {
    const int n = record.preStepCalls++;
    if (n < TestPluginRecord::KEPT) {
        record.simTimeSeen[n] = oapiGetSimTime();
        record.simtArgument[n] = simt;
        record.simdtArgument[n] = simdt;
        record.mjdArgument[n] = mjd;
    }
    if (record.openBoxOnStep) oapiOpenInputBox(modeName, BoxCallback);
    if (oapiGetVesselCount() == 0) return;
    VESSEL* v = oapiGetVesselInterface(oapiGetVesselByIndex(0));
    if (v->GetGroupThrusterCount(THGROUP_MAIN) > 0) v->SetThrusterLevel(v->GetGroupThruster(THGROUP_MAIN, 0), 1.0);
}

// The record is gone with the file; the tests see this through the host's mode list.
DLLCLBK void opcDLLExit(HINSTANCE) { oapiUnregisterMFDMode(record.modeId); }

DLLCLBK int GetModuleVersion() {
    char date[] = "Apr 25 2006";
    return Date2Int(date);
}

DLLCLBK TestPluginRecord* TestPluginRecordOf() { return &record; }
