// The sound add-on, loaded before the modules and into the global scope so that a module's client
// finds it already there.
#include "library_files.h"
#include "world.h"

namespace host {

namespace {

void* addon = nullptr;   // the library handle

}  // namespace

void* LoadSoundAddon(const std::string& path, std::string* error) {
    if (addon) return addon;   // the host has one sound add-on
    addon = OpenLibrary(path, true, error);
    return addon;
}

void UnloadSoundAddon() {
    if (!addon) return;
    CloseLibrary(addon);
    addon = nullptr;
}

void* SoundAddon() { return addon; }

}  // namespace host
