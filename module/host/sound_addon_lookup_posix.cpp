// The add-on on POSIX: looked up among the loaded objects (RTLD_NOLOAD); the extra reference the
// lookup takes is dropped again at once.
#include "host/sound_addon_lookup.h"

#include <dlfcn.h>
#include <link.h>
#include <string.h>

namespace {

// The add-on's file name on POSIX; the host loads it under this name.
const char SOUND_ADDON_FILE[] = "OrbiterSound.so";

// The loaded object whose file name is the add-on's, whatever folder it was loaded from: a bare
// name finds it through dlopen only when the loader's search path leads to the same file.
int FindLoadedAddon(dl_phdr_info* info, size_t, void* result)
{
    const char* path = info->dlpi_name;
    if (path == nullptr || path[0] == '\0') return 0;
    const char* name = strrchr(path, '/');
    name = name != nullptr ? name + 1 : path;
    if (strcmp(name, SOUND_ADDON_FILE) != 0) return 0;
    *static_cast<void**>(result) = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    return *static_cast<void**>(result) != nullptr ? 1 : 0;
}

// The loaded objects are searched first: a bare name that the loader does not find makes dlopen
// allocate its error message, and the lookup runs in the first draw, which allocates nothing.
void* OpenLoadedAddon()
{
    void* handle = nullptr;
    dl_iterate_phdr(FindLoadedAddon, &handle);
    if (handle == nullptr) handle = dlopen(SOUND_ADDON_FILE, RTLD_NOW | RTLD_NOLOAD);
    return handle;
}

template <typename Function>
Function Resolve(void* handle, const char* name)
{
    return reinterpret_cast<Function>(dlsym(handle, name));
}

}  // namespace

SoundAddonFunctions FindLoadedSoundAddon()
{
    void* handle = OpenLoadedAddon();
    if (handle == nullptr) return SoundAddonFunctions{};
    SoundAddonFunctions found = {
        Resolve<GetMFDIdFunction>(handle, "GetMFDId"),
        Resolve<LoadWaveFunction>(handle, "LoadMFDWaveOBSound3"),
        Resolve<PlayWaveFunction>(handle, "PlayMFDWaveOBSound3"),
        Resolve<StopWaveFunction>(handle, "StopMFDWave3"),
        Resolve<VersionFunction>(handle, "GetVersionOBSound3"),
    };
    // The host keeps the add-on loaded; this reference was only for the lookup.
    dlclose(handle);
    if (found.getMFDId && found.loadWave && found.playWave && found.stopWave && found.version) return found;
    return SoundAddonFunctions{};
}
