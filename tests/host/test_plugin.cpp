// A module file for the host's tests, loaded with dlopen as the host loads any module. Its entry does
// what a module's standard entry does (InitLib at load, opcDLLExit at unload); its callbacks record
// what they saw, which the tests read through TestPluginRecord.
#include "orbiter_api.h"
#include "test_plugin_record.h"

#include <dlfcn.h>
#include <string.h>

DLLCLBK void opcDLLExit(HINSTANCE);

namespace {

TestPluginRecord record;
MFDMODESPEC desc;
char modeName[] = "Test Plugin Mode";

// A new entry of the call log, or null once it is full.
TestPluginRecord::Call* Log(int kind, void* argument) {
    if (record.callCount >= TestPluginRecord::CALLS) return nullptr;
    TestPluginRecord::Call* c = &record.calls[record.callCount++];
    c->kind = kind;
    c->vesselCount = static_cast<int>(oapiGetVesselCount());
    c->displaysLive = record.displaysMade - record.displaysDestroyed;
    c->simTime = oapiGetSimTime();
    c->argument = argument;
    return c;
}

void CopyLine(char (&to)[64], const char* from) {
    strncpy(to, from ? from : "", sizeof to - 1);
    to[sizeof to - 1] = '\0';
}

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
    ~PluginDisplay() override {
        Log(TestPluginRecord::DISPLAY_DESTROYED, this);
        ++record.displaysDestroyed;
    }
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
    if (!record.setLevelOnStep || oapiGetVesselCount() == 0) return;
    VESSEL* v = oapiGetVesselInterface(oapiGetVesselByIndex(0));
    if (v->GetGroupThrusterCount(THGROUP_MAIN) > 0) v->SetThrusterLevel(v->GetGroupThruster(THGROUP_MAIN, 0), 1.0);
}

// The record is gone with the file; the tests see this through the host's mode list.
DLLCLBK void opcDLLExit(HINSTANCE) { oapiUnregisterMFDMode(record.modeId); }

DLLCLBK int GetModuleVersion() {
    char date[] = "Apr 25 2006";
    return Date2Int(date);
}

// The optional callbacks of a session: each logs itself.
DLLCLBK void opcOpenRenderViewport(void* window, DWORD width, DWORD height, BOOL fullscreen) {
    TestPluginRecord::Call* c = Log(TestPluginRecord::OPEN_VIEWPORT, window);
    if (!c) return;
    c->width = width;
    c->height = height;
    c->fullscreen = fullscreen;
}

DLLCLBK void opcCloseRenderViewport() { Log(TestPluginRecord::CLOSE_VIEWPORT, nullptr); }

DLLCLBK void opcDeleteVessel(OBJHANDLE vessel) {
    TestPluginRecord::Call* c = Log(TestPluginRecord::DELETE_VESSEL, vessel);
    VESSEL* v = oapiGetVesselInterface(vessel);
    if (!c || !v) return;
    c->vesselValid = true;
    strncpy(c->name, v->GetName(), sizeof c->name - 1);
}

DLLCLBK void opcSaveState(FILEHANDLE scn) {
    Log(TestPluginRecord::SAVE_STATE, scn);
    char text[] = "TEXT", count[] = "COUNT", value[] = "VALUE";
    oapiWriteScenario_string(scn, text, record.saveText);
    oapiWriteScenario_int(scn, count, record.saveInt);
    oapiWriteScenario_float(scn, value, record.saveFloat);
}

DLLCLBK void opcLoadState(FILEHANDLE scn) {
    Log(TestPluginRecord::LOAD_STATE, scn);
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        const int n = record.linesRead++;
        if (n >= TestPluginRecord::LINES) continue;
        CopyLine(record.lines[n], line);
        record.lineLengths[n] = strlen(line);
    }
    CopyLine(record.lastLine, line);
    line = nullptr;
    record.moreAfterEnd = oapiReadScenario_nextline(scn, line);
    CopyLine(record.lineAfterEnd, line);
}

DLLCLBK TestPluginRecord* TestPluginRecordOf() { return &record; }
