// The sound add-on's client. The host loads the add-on before its modules and owns its life, so the
// client only looks it up among the loaded objects (RTLD_NOLOAD), resolves its functions once at
// connect, and drops the extra reference again. Every call checks its ranges before it reaches the
// add-on: the module passes soundId -1 unchecked when there is no add-on.
#include "sound_client.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#include <link.h>
#include <string.h>
#endif

namespace {

constexpr unsigned SOUND_CONNECTIONS = 40;   // connection ids 0 to 39
constexpr unsigned SOUND_SLOTS = 10;         // slots 0 to 9 of a connection

typedef int (*GetMFDIdFunction)(const char* identifier);
typedef int (*LoadWaveFunction)(int id, int slot, const char* path);
typedef int (*PlayWaveFunction)(int id, int slot, int a, int b, int c);
typedef int (*StopWaveFunction)(int id, int slot);
typedef int (*VersionFunction)();

struct SoundAddonFunctions {
    GetMFDIdFunction getMFDId;
    LoadWaveFunction loadWave;
    PlayWaveFunction playWave;
    StopWaveFunction stopWave;
    VersionFunction version;
};

// All null while no add-on has been found; set together or not at all.
SoundAddonFunctions addon;

bool Available() { return addon.getMFDId != nullptr; }

bool InRange(int id, int slot)
{
    return static_cast<unsigned>(id) < SOUND_CONNECTIONS && static_cast<unsigned>(slot) < SOUND_SLOTS;
}

#if !defined(_WIN32)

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

void* OpenLoadedAddon()
{
    void* handle = dlopen(SOUND_ADDON_FILE, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) dl_iterate_phdr(FindLoadedAddon, &handle);
    return handle;
}

template <typename Function>
Function Resolve(void* handle, const char* name)
{
    return reinterpret_cast<Function>(dlsym(handle, name));
}

// Resolves all five functions, or none.
void FindAddon()
{
    void* handle = OpenLoadedAddon();
    if (handle == nullptr) return;
    SoundAddonFunctions found = {
        Resolve<GetMFDIdFunction>(handle, "GetMFDId"),
        Resolve<LoadWaveFunction>(handle, "LoadMFDWaveOBSound3"),
        Resolve<PlayWaveFunction>(handle, "PlayMFDWaveOBSound3"),
        Resolve<StopWaveFunction>(handle, "StopMFDWave3"),
        Resolve<VersionFunction>(handle, "GetVersionOBSound3"),
    };
    // The host keeps the add-on loaded; this reference was only for the lookup.
    dlclose(handle);
    if (found.getMFDId && found.loadWave && found.playWave && found.stopWave && found.version) addon = found;
}

#else

void FindAddon() {}

#endif

}  // namespace

void ResetSoundClient() { addon = SoundAddonFunctions{}; }

int ConnectMFD(const char* identifier)
{
    ResetSoundClient();
    FindAddon();
    if (!Available()) return -1;
    return addon.getMFDId(identifier);
}

int LoadMFDWave(int id, int slot, const char* path)
{
    if (!Available() || !InRange(id, slot) || path == nullptr) return 0;
    return addon.loadWave(id, slot, path);
}

int PlayMFDWave(int id, int slot, int a, int b, int c)
{
    if (!Available() || !InRange(id, slot)) return 0;
    return addon.playWave(id, slot, a, b, c);
}

int StopMFDWave(int id, int slot)
{
    if (!Available() || !InRange(id, slot)) return 0;
    return addon.stopWave(id, slot);
}
