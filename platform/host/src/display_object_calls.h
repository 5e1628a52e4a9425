// Every call the host makes on a display object, and nothing else: opening it through its mode's
// procedure, placing it (cell size and the host's record, after the procedure returned), redrawing,
// keys, buttons, the button menu, and deleting it through its virtual destructor. The rest of the host
// never touches a display object's class; a build that drives objects of another C++ ABI replaces
// only display_object_calls.cpp.
#pragma once

#include "orbiter_api.h"

namespace host {

using MsgProc = OAPI_MSGTYPE (*)(UINT, UINT, WPARAM, LPARAM);

// Opens a display of a mode as the host does: message OAPI_MSG_MFD_OPENEDEX with an MFDMODEOPENSPEC of
// the size first, and only if that gives no object, OAPI_MSG_MFD_OPENED with width | height << 16. Both
// carry the display's own index and the vessel. The object, or null when neither message gave one.
MFD* OpenDisplayObject(MsgProc proc, UINT displayIndex, uint32_t width, uint32_t height, VESSEL* vessel);
// Sets what the host sets once the procedure has returned: the cell size and the host's record.
void PlaceDisplayObject(MFD* object, DWORD cw, DWORD ch, void* instrument);
// MFD::Update (slot 1), on a device context the host has prepared.
void UpdateDisplayObject(MFD* object, HDC hdc);
// MFD::ConsumeKeyBuffered (slot 2).
bool ObjectConsumeKey(MFD* object, DWORD key);
// MFD::ConsumeButton (slot 4).
bool ObjectConsumeButton(MFD* object, int button, int event);
// MFD::ButtonLabel (slot 5).
const char* ObjectButtonLabel(MFD* object, int button);
// MFD::ButtonMenu (slot 6): the number of entries; *menu the first of them, read at the packed stride.
int ObjectButtonMenu(const MFD* object, const MFDBUTTONMENU** menu);
// delete through the virtual destructor (slot 0).
void DeleteDisplayObject(MFD* object);

}  // namespace host
