// The sound add-on, loaded before the modules and into the global scope so that a module's client
// finds it already there.
#include "world.h"

#include <dlfcn.h>

namespace host {

namespace {

void* addon = nullptr;   // dlopen handle

}  // namespace

void* LoadSoundAddon(const std::string& path, std::string* error) {
    if (addon) return addon;   // the host has one sound add-on
    dlerror();
    addon = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!addon && error) {
        const char* why = dlerror();
        *error = why ? why : path + ": does not load";
    }
    return addon;
}

void UnloadSoundAddon() {
    if (!addon) return;
    dlclose(addon);
    addon = nullptr;
}

void* SoundAddon() { return addon; }

}  // namespace host
