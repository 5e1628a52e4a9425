// Module files loaded as the host loads them, and the step callbacks of every loaded module.
#include "library_files.h"
#include "module_code.h"
#include "world.h"

#include <algorithm>

struct host::Module {
    void* handle = nullptr;
    std::string path;
    void (*init)(HINSTANCE) = nullptr;
    void (*preStep)(double, double, double) = nullptr;
    void (*exit)(HINSTANCE) = nullptr;
    int (*version)() = nullptr;
    bool attached = false;   // its entry's InitLib ran opcDLLInit
};

namespace host {

namespace {

// The module file LoadModule is opening, while its entry runs.
Module* attaching = nullptr;

// Kept beside the world and, like it, never destroyed (modules may unload at process exit).
std::vector<Module*>& Loaded() {
    static auto* loaded = new std::vector<Module*>;
    return *loaded;
}

template <typename Fn>
void Resolve(void* handle, const char* name, Fn* fn) {
    *fn = reinterpret_cast<Fn>(FindSymbol(handle, name));
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool ResolveCallbacks(Module& m, std::string* error) {
    Resolve(m.handle, "opcDLLInit", &m.init);
    Resolve(m.handle, "opcPreStep", &m.preStep);
    Resolve(m.handle, "opcDLLExit", &m.exit);
    Resolve(m.handle, "GetModuleVersion", &m.version);
    if (!m.init) return Fail(error, m.path + ": no opcDLLInit");
    if (!m.preStep) return Fail(error, m.path + ": no opcPreStep");
    if (!m.exit) return Fail(error, m.path + ": no opcDLLExit");
    return true;
}

}  // namespace

// As the host's: the module's version for the log, then opcDLLInit, both inside the file's attach.
void AttachModule(HINSTANCE instance) {
    Module* m = attaching;
    if (!m || m->attached) return;
    void* library = LibraryAt(instance, m->path);
    if (!library) return;
    m->handle = library;
    if (ResolveCallbacks(*m, nullptr)) {
        m->attached = true;
        if (m->version) m->version();
        m->init(instance);
    }
    m->handle = nullptr;
    CloseLibrary(library);
}

Module* LoadModule(const std::string& path, std::string* error) {
    auto m = std::make_unique<Module>();
    m->path = path;
    attaching = m.get();
    void* handle = OpenLibrary(path, false, error);
    attaching = nullptr;
    if (!handle) return nullptr;
    std::vector<Module*>& loaded = Loaded();
    const bool again = std::any_of(loaded.begin(), loaded.end(), [&](Module* other) { return other->handle == handle; });
    m->handle = handle;
    // The same file twice would share one copy of the module: its init would run a second time.
    if (again || (!m->attached && !ResolveCallbacks(*m, error))) {
        if (again) Fail(error, path + ": already loaded");
        CloseLibrary(handle);
        return nullptr;
    }
    loaded.push_back(m.get());
    // A file whose entry does not call InitLib is initialised once it is loaded.
    if (!m->attached) m->init(InstanceOf(handle));
    return m.release();
}

void UnloadModule(Module* module) {
    std::vector<Module*>& loaded = Loaded();
    auto it = std::find(loaded.begin(), loaded.end(), module);
    if (it == loaded.end()) return;
    loaded.erase(it);
    // Nothing of the module's code may be reachable once its file is gone.
    CloseDisplaysOf(module->handle);
    CancelInputBoxOf(module->handle);
    const std::vector<int> modes = ModesOf(module->handle);
    CloseLibrary(module->handle);   // its entry calls opcDLLExit, which should unregister its modes
    DropModes(modes);          // those it left registered
    delete module;
}

int ModuleVersion(Module* module) {
    const std::vector<Module*>& loaded = Loaded();
    if (std::find(loaded.begin(), loaded.end(), module) == loaded.end()) return 0;
    return module->version ? module->version() : 0;
}

void PreStepModules(double simt, double simdt, double mjd) {
    // By index, not by iterator: a callback cannot unload modules, but a driver's hook reached from it
    // might, and the list must not be copied at every step.
    const std::vector<Module*>& modules = Loaded();
    for (size_t i = 0; i < modules.size(); ++i) modules[i]->preStep(simt, simdt, mjd);
}

bool CodeIn(const void* address, void* handle) { return LibraryContains(handle, address); }

}  // namespace host
