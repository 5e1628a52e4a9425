// The four callbacks the module file exports, for tests that call them in the static library.
#pragma once

#include "host/orbiter_api.h"

DLLCLBK void opcDLLInit(HINSTANCE hDLL);
DLLCLBK void opcPreStep(double simt, double simdt, double mjd);
DLLCLBK void opcDLLExit(HINSTANCE hDLL);
DLLCLBK int GetModuleVersion();
