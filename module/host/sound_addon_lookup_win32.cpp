// The add-on on Windows: GetModuleHandleA finds a library the process has loaded without taking a
// reference, so there is nothing to give back; LoadLibrary would load it, which the host alone does.
#include "host/sound_addon_lookup.h"

#include <windows.h>

namespace {

// The add-on's file name on Windows; the host loads it under this name.
const char SOUND_ADDON_FILE[] = "OrbiterSound.dll";

template <typename Function>
Function Resolve(HMODULE addon, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(addon, name)));
}

}  // namespace

SoundAddonFunctions FindLoadedSoundAddon()
{
    HMODULE addon = GetModuleHandleA(SOUND_ADDON_FILE);
    if (addon == nullptr) return SoundAddonFunctions{};
    SoundAddonFunctions found = {
        Resolve<GetMFDIdFunction>(addon, "GetMFDId"),
        Resolve<LoadWaveFunction>(addon, "LoadMFDWaveOBSound3"),
        Resolve<PlayWaveFunction>(addon, "PlayMFDWaveOBSound3"),
        Resolve<StopWaveFunction>(addon, "StopMFDWave3"),
        Resolve<VersionFunction>(addon, "GetVersionOBSound3"),
    };
    if (found.getMFDId && found.loadWave && found.playWave && found.stopWave && found.version) return found;
    return SoundAddonFunctions{};
}
