// The callbacks the host finds in the module file (exports.map, and the Windows build's exports). Each
// hands over to one procedure.
#include "shell/module_callbacks.h"

#include "core/saved_runs.h"
#include "core/sequencer.h"
#include "core/session.h"
#include "shell/mode_registration.h"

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

// Nothing to do at a session's start: the tables are as at load (the module forgets each session at its
// end), and a resume, which comes before this, has already set them up.
DLLCLBK void opcOpenRenderViewport(HWND /*hWnd*/, DWORD /*width*/, DWORD /*height*/, BOOL /*fullscreen*/) {}

DLLCLBK void opcCloseRenderViewport()
{
    ForgetSession();
}

DLLCLBK void opcDeleteVessel(OBJHANDLE hVessel)
{
    ForgetVessel(hVessel);
}

DLLCLBK void opcSaveState(FILEHANDLE scn)
{
    SaveRuns(scn);
}

DLLCLBK void opcLoadState(FILEHANDLE scn)
{
    ResumeRuns(scn);
}
