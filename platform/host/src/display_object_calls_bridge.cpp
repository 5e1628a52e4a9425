// The host's calls on display objects, for the host stand-in's Windows library whose display objects
// are built in the host's own C++ ABI (Microsoft's) by another compiler: each call goes through the
// table of C calls that the program of that ABI registered (host_bridge.h), which makes the virtual
// call there. This file replaces display_object_calls.cpp in that build; the objects' data members
// are never touched here.
#include "display_object_bridge.h"
#include "display_object_calls.h"

namespace host {

namespace {

const RiderDisplayCalls* displayCalls = nullptr;

}  // namespace

void SetDisplayCalls(const RiderDisplayCalls* calls) { displayCalls = calls; }

MFD* OpenDisplayObject(MsgProc proc, UINT displayIndex, uint32_t width, uint32_t height, VESSEL* vessel) {
    if (!proc || !displayCalls) return nullptr;
    return static_cast<MFD*>(displayCalls->open(proc, displayIndex, width, height, vessel));
}

void PlaceDisplayObject(MFD* object, DWORD cw, DWORD ch, void* instrument) {
    if (object && displayCalls) displayCalls->place(object, cw, ch, instrument);
}

void UpdateDisplayObject(MFD* object, HDC hdc) {
    if (object && displayCalls) displayCalls->update(object, hdc);
}

bool ObjectConsumeKey(MFD* object, DWORD key) {
    return object && displayCalls && displayCalls->consumeKeyBuffered(object, key);
}

bool ObjectConsumeButton(MFD* object, int button, int event) {
    return object && displayCalls && displayCalls->consumeButton(object, button, event);
}

const char* ObjectButtonLabel(MFD* object, int button) {
    return object && displayCalls ? displayCalls->buttonLabel(object, button) : nullptr;
}

int ObjectButtonMenu(const MFD* object, const MFDBUTTONMENU** menu) {
    return object && displayCalls ? displayCalls->buttonMenu(object, menu) : 0;
}

void DeleteDisplayObject(MFD* object) {
    if (object && displayCalls) displayCalls->destroy(object);
}

}  // namespace host
