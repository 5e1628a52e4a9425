// orbiter.exe's start: connects the host stand-in to this face, then hands over to the harness, which
// loads RiderMFD.dll as the host does (the DLL's imports from orbiter.exe resolve against this
// program) and drives it. No C runtime start-up: nothing here needs one.
#include "face.h"

const RiderHostCalls* faceHost = nullptr;
FaceRecord faceRecord;

extern "C" DWORD WINAPI FaceStart(void* /*environment*/)
{
    faceRecord.mfdSize = sizeof(MFD);
    faceHost = RiderHostConnect(&FACE_DISPLAY_CALLS);
    ExitProcess(static_cast<UINT>(RiderHarnessMain(&faceRecord)));
    return 0;
}
