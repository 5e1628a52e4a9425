// The host's calls on display objects of the host's own C++ ABI (the one this library is built with).
#include "display_object_calls.h"

// The host's side of the MFD class: what it sets after a display's procedure returned.
struct MFDHostAccess {
    static void Place(MFD* object, DWORD cw, DWORD ch, void* instrument) {
        object->cw = cw;
        object->ch = ch;
        object->hostInstrument = instrument;
    }
};

namespace host {

MFD* OpenDisplayObject(MsgProc proc, UINT displayIndex, uint32_t width, uint32_t height, VESSEL* vessel) {
    if (!proc) return nullptr;
    const LPARAM vesselParam = reinterpret_cast<LPARAM>(vessel);
    MFDMODEOPENSPEC size{width, height};
    OAPI_MSGTYPE result = proc(OAPI_MSG_MFD_OPENEDEX, displayIndex, reinterpret_cast<WPARAM>(&size), vesselParam);
    if (result == 0) {
        const WPARAM size = static_cast<WPARAM>(width & 0xFFFF) | (static_cast<WPARAM>(height & 0xFFFF) << 16);
        result = proc(OAPI_MSG_MFD_OPENED, displayIndex, size, vesselParam);
    }
    return reinterpret_cast<MFD*>(static_cast<intptr_t>(result));
}

void PlaceDisplayObject(MFD* object, DWORD cw, DWORD ch, void* instrument) {
    if (object) MFDHostAccess::Place(object, cw, ch, instrument);
}

void UpdateDisplayObject(MFD* object, HDC hdc) {
    if (object) object->Update(hdc);
}

bool ObjectConsumeKey(MFD* object, DWORD key) { return object && object->ConsumeKeyBuffered(key); }

bool ObjectConsumeButton(MFD* object, int button, int event) { return object && object->ConsumeButton(button, event); }

const char* ObjectButtonLabel(MFD* object, int button) { return object ? object->ButtonLabel(button) : nullptr; }

int ObjectButtonMenu(const MFD* object, const MFDBUTTONMENU** menu) { return object ? object->ButtonMenu(menu) : 0; }

void DeleteDisplayObject(MFD* object) { delete object; }

}  // namespace host
