// Module files loaded as the host loads them, and the step callbacks of every loaded module.
#include "library_files.h"
#include "module_code.h"
#include "world.h"

#include <algorithm>

struct host::Module {
    void* handle = nullptr;   // null for a module of callbacks the driver gave (AddModule)
    std::string path;
    std::string name;         // the file's name without its extension: BEGIN_<name> in a scenario
    void (*init)(HINSTANCE) = nullptr;
    void (*preStep)(double, double, double) = nullptr;
    void (*exit)(HINSTANCE) = nullptr;
    int (*version)() = nullptr;
    ModuleCallbacks session;  // the optional ones, each null when the module has none
    bool attached = false;    // its entry's InitLib ran opcDLLInit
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

// Modules\Plugin\RiderMFD.dll and lib/RiderMFD.so are both "RiderMFD".
std::string ModuleNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

bool ResolveCallbacks(Module& m, std::string* error) {
    Resolve(m.handle, "opcDLLInit", &m.init);
    Resolve(m.handle, "opcPreStep", &m.preStep);
    Resolve(m.handle, "opcDLLExit", &m.exit);
    Resolve(m.handle, "GetModuleVersion", &m.version);
    // Looked up by name and called only when there, as the host does.
    Resolve(m.handle, "opcOpenRenderViewport", &m.session.openRenderViewport);
    Resolve(m.handle, "opcCloseRenderViewport", &m.session.closeRenderViewport);
    Resolve(m.handle, "opcDeleteVessel", &m.session.deleteVessel);
    Resolve(m.handle, "opcSaveState", &m.session.saveState);
    Resolve(m.handle, "opcLoadState", &m.session.loadState);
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
    m->name = ModuleNameOf(path);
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
    if (!module->handle) {   // the driver's callbacks: no file, no entry
        delete module;
        return;
    }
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
    for (size_t i = 0; i < modules.size(); ++i)
        if (modules[i]->preStep) modules[i]->preStep(simt, simdt, mjd);
}

Module* AddModule(const std::string& name, const ModuleCallbacks& callbacks,
                  void (*preStep)(double, double, double)) {
    auto m = std::make_unique<Module>();
    m->name = name;
    m->path = name;
    m->preStep = preStep;
    m->session = callbacks;
    Loaded().push_back(m.get());
    return m.release();
}

std::string ModuleName(Module* module) {
    const std::vector<Module*>& loaded = Loaded();
    if (std::find(loaded.begin(), loaded.end(), module) == loaded.end()) return std::string();
    return module->name;
}

// Each of these goes by index: a callback cannot load or unload modules, but a driver's hook reached
// from it might.
void AnnounceDeletion(OBJHANDLE vessel) {
    const std::vector<Module*>& modules = Loaded();
    for (size_t i = 0; i < modules.size(); ++i)
        if (modules[i]->session.deleteVessel) modules[i]->session.deleteVessel(vessel);
}

void OpenRenderViewports(void* window, DWORD width, DWORD height, BOOL fullscreen) {
    const std::vector<Module*>& modules = Loaded();
    for (size_t i = 0; i < modules.size(); ++i)
        if (modules[i]->session.openRenderViewport)
            modules[i]->session.openRenderViewport(window, width, height, fullscreen);
}

void CloseRenderViewports() {
    const std::vector<Module*>& modules = Loaded();
    for (size_t i = 0; i < modules.size(); ++i)
        if (modules[i]->session.closeRenderViewport) modules[i]->session.closeRenderViewport();
}

std::vector<StateSaver> StateSavers() {
    std::vector<StateSaver> savers;
    for (const Module* m : Loaded())
        if (m->session.saveState) savers.push_back(StateSaver{m->name, m->session.saveState});
    return savers;
}

void (*StateLoaderOf(const std::string& module))(FILEHANDLE) {
    for (const Module* m : Loaded())
        if (m->name == module) return m->session.loadState;
    return nullptr;
}

bool CodeIn(const void* address, void* handle) { return LibraryContains(handle, address); }

}  // namespace host
