// XRSound on Windows: GetModuleHandleA finds a library the process has loaded without taking a
// reference, so there is nothing to give back; LoadLibrary would load it, which the host alone does.
#include "host/xrsound_lookup.h"

#include <windows.h>

GetModuleXRSoundEngineInstanceFunction FindLoadedXRSound()
{
    HMODULE addon = GetModuleHandleA(XRSOUND_WINDOWS_FILE);
    if (addon == nullptr) return nullptr;
    return reinterpret_cast<GetModuleXRSoundEngineInstanceFunction>(
        reinterpret_cast<void*>(GetProcAddress(addon, XRSOUND_ENGINE_EXPORT)));
}
