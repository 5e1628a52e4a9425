// The callbacks the module file exports, for tests that call them in the static library.
#pragma once

#include "host/orbiter_api.h"

DLLCLBK void opcDLLInit(HINSTANCE hDLL);
DLLCLBK void opcPreStep(double simt, double simdt, double mjd);
DLLCLBK void opcDLLExit(HINSTANCE hDLL);
DLLCLBK int GetModuleVersion();

// The host's sessions (optional callbacks the host looks up by name).
DLLCLBK void opcOpenRenderViewport(HWND hWnd, DWORD width, DWORD height, BOOL fullscreen);
DLLCLBK void opcCloseRenderViewport();
DLLCLBK void opcDeleteVessel(OBJHANDLE hVessel);
DLLCLBK void opcSaveState(FILEHANDLE scn);
DLLCLBK void opcLoadState(FILEHANDLE scn);
