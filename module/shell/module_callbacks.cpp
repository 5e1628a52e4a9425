// The callbacks the host finds in the module file (exports.map, and the Windows build's exports).
#include "shell/module_callbacks.h"

#include "core/sequencer.h"
#include "shell/mode_registration.h"
#include "host/orbiter_api.h"

DLLCLBK void opcDLLInit(HINSTANCE /*hDLL*/)
{
    StartModule();
}

DLLCLBK void opcPreStep(double /*simt*/, double /*simdt*/, double /*mjd*/)
{
    StepSequences();
}

DLLCLBK void opcDLLExit(HINSTANCE /*hDLL*/)
{
    StopModule();
}

DLLCLBK int GetModuleVersion()
{
    return ModuleVersion();
}
