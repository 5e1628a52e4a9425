// Dynamic libraries over dlopen.
#include "library_files.h"

#include <dlfcn.h>
#include <link.h>

namespace host {

void* OpenLibrary(const std::string& path, bool global, std::string* error) {
    // Clears any older error, so that the text read after a failure belongs to this dlopen.
    dlerror();
    // RTLD_NOW resolves every function at load time, so a missing one fails here instead of at its
    // first call.
    void* library = dlopen(path.c_str(), RTLD_NOW | (global ? RTLD_GLOBAL : RTLD_LOCAL));
    if (!library && error) {
        // Read once into a variable, because dlerror clears the message as it returns it.
        const char* why = dlerror();
        *error = why ? why : path + ": does not load";
    }
    return library;
}

void* FindSymbol(void* library, const char* name) { return dlsym(library, name); }

void CloseLibrary(void* library) { dlclose(library); }

HINSTANCE InstanceOf(void* library) {
    struct link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
    return reinterpret_cast<HINSTANCE>(map->l_addr);
}

void* LibraryAt(HINSTANCE instance, const std::string& path) {
    // RTLD_NOLOAD finds only a library that is already loaded, yet still takes a reference, which
    // is given back below on a mismatch.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library && InstanceOf(library) != instance) {
        dlclose(library);
        return nullptr;
    }
    return library;
}

bool LibraryContains(void* library, const void* address) {
    if (!address || !library) return false;
    Dl_info info;
    struct link_map* where = nullptr;
    if (!dladdr1(address, &info, reinterpret_cast<void**>(&where), RTLD_DL_LINKMAP) || !where) return false;
    struct link_map* own = nullptr;
    // A loaded library has one link map, so equal pointers mean the same library.
    return dlinfo(library, RTLD_DI_LINKMAP, &own) == 0 && own == where;
}

}  // namespace host
