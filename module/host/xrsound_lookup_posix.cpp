// XRSound on POSIX: looked up among the loaded objects by its file name, whatever folder it was loaded
// from, and opened with RTLD_NOLOAD only once found, so that nothing is ever loaded and no dlopen error
// message is allocated (the lookup runs in the first draw, which allocates nothing). The extra
// reference the lookup takes is dropped again at once.
#include "host/xrsound_lookup.h"

#include <dlfcn.h>
#include <link.h>
#include <string.h>

namespace {

int FindLoadedAddon(dl_phdr_info* info, size_t, void* result)
{
    const char* path = info->dlpi_name;
    if (path == nullptr || path[0] == '\0') return 0;
    const char* name = strrchr(path, '/');
    name = name != nullptr ? name + 1 : path;
    if (strcmp(name, XRSOUND_POSIX_FILE) != 0) return 0;
    *static_cast<void**>(result) = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    return *static_cast<void**>(result) != nullptr ? 1 : 0;
}

}  // namespace

GetModuleXRSoundEngineInstanceFunction FindLoadedXRSound()
{
    void* handle = nullptr;
    dl_iterate_phdr(FindLoadedAddon, &handle);
    if (handle == nullptr) return nullptr;
    GetModuleXRSoundEngineInstanceFunction engineOf =
        reinterpret_cast<GetModuleXRSoundEngineInstanceFunction>(dlsym(handle, XRSOUND_ENGINE_EXPORT));
    // The host keeps the add-on loaded; this reference was only for the lookup.
    dlclose(handle);
    return engineOf;
}
