// The module's one display mode and its life in the host: registration at load, the message procedure
// that creates the display objects, unregistration at unload.
#pragma once

#include "host/orbiter_api.h"

extern const char MODE_NAME[];                   // the mode's name in the host's mode list
constexpr int MODE_KEY = 20;                     // the mode's select key, a host keyboard code
extern int32_t modeId;                           // identifier the host gave the registered mode

// Message 1 creates a RozezUZA (width in the low 16 bits of wparam, height in the high 16 bits, the
// VESSEL* in lparam) and returns its address; every other message returns 0. The mode is not looked at.
OAPI_MSGTYPE RiderModeMessage(UINT msg, UINT mode, WPARAM wparam, LPARAM lparam);

// Load: registers the mode (modeId) and reads the default sound events into the table.
void StartModule();
// Unload: unregisters the mode. Engines, sounds and tables are left as they are.
void StopModule();
// Date2Int of the module's build date, computed on the first call and kept.
int ModuleVersion();
