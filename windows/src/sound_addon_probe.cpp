// OrbiterSound.dll for the Windows checks: the five functions the module's client looks up, counting
// their calls, and ProbeCalls to read the counts. Our own stand-in of the add-on's interface, nothing
// more: it plays nothing.
#include <windows.h>

namespace {

LONG calls[5];   // connect, load, play, stop, version

}  // namespace

extern "C" {

__declspec(dllexport) int GetMFDId(const char* /*identifier*/)
{
    InterlockedIncrement(&calls[0]);
    return 7;
}

__declspec(dllexport) int LoadMFDWaveOBSound3(int /*id*/, int /*slot*/, const char* /*path*/)
{
    InterlockedIncrement(&calls[1]);
    return 1;
}

__declspec(dllexport) int PlayMFDWaveOBSound3(int /*id*/, int /*slot*/, int /*a*/, int /*b*/, int /*c*/)
{
    InterlockedIncrement(&calls[2]);
    return 1;
}

__declspec(dllexport) int StopMFDWave3(int /*id*/, int /*slot*/)
{
    InterlockedIncrement(&calls[3]);
    return 1;
}

__declspec(dllexport) int GetVersionOBSound3()
{
    InterlockedIncrement(&calls[4]);
    return 3;
}

// Calls of one function so far (0 connect, 1 load, 2 play, 3 stop, 4 version); -1 for another op.
__declspec(dllexport) int ProbeCalls(int op)
{
    return op >= 0 && op < 5 ? static_cast<int>(calls[op]) : -1;
}

}  // extern "C"
