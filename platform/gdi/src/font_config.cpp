#include "font_config.h"

#include <gdi/gdi_device.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace gdi::detail {
namespace {

struct ConfigState {
    std::string requestedPath;  // from SetFontConfigFile
    std::string source;
    FcConfig* config = nullptr;
    unsigned generation = 1;
};

// Never destroyed, so a font made from another static destructor at exit still finds it.
ConfigState& State() {
    static ConfigState* state = new ConfigState;
    return *state;
}

// fontconfig keeps parts of a parsed configuration where the leak checker cannot see them: the
// configuration is destroyed at exit rather than left reachable.
struct DestroyAtExit {
    ~DestroyAtExit() {
        ConfigState& state = State();
        if (state.config != nullptr) FcConfigDestroy(state.config);
        state.config = nullptr;
    }
} destroyAtExit;

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// <libdir>/../share/rider-mfd/fonts.conf: where an installed tree (and the build tree) keeps it.
std::string BesideLibrary() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&BesideLibrary), &info) == 0 || info.dli_fname == nullptr) return {};
    std::string library = info.dli_fname;
    size_t slash = library.rfind('/');
    if (library.empty() || library[0] != '/' || slash == std::string::npos) return {};
    return library.substr(0, slash) + "/../share/rider-mfd/fonts.conf";
}

// fontconfig ignores a relative path without a word, so only absolute paths are tried.
std::string ChooseConfigPath() {
    const ConfigState& state = State();
    if (!state.requestedPath.empty()) return state.requestedPath;
    const char* fromEnvironment = std::getenv("RIDER_FONTS_CONF");
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') return fromEnvironment;
    std::string installed = BesideLibrary();
    if (IsRegularFile(installed)) return installed;
    return RIDER_SOURCE_FONTS_CONF;
}

FcConfig* LoadFrom(const std::string& path) {
    if (path.empty() || path[0] != '/' || !IsRegularFile(path)) return nullptr;
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return nullptr;
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

}  // namespace

FcConfig* ProjectFontConfig() {
    ConfigState& state = State();
    if (state.config != nullptr) return state.config;
    std::string path = ChooseConfigPath();
    state.config = LoadFrom(path);
    if (state.config != nullptr) {
        state.source = path;
        return state.config;
    }
    std::fprintf(stderr, "rider_gdi: cannot load the font configuration '%s'; faces are not substituted\n",
                 path.c_str());
    state.source.clear();
    state.config = FcInitLoadConfigAndFonts();
    return state.config;
}

unsigned FontConfigGeneration() { return State().generation; }

const std::string& FontConfigSource() { return State().source; }

}  // namespace gdi::detail

namespace gdi {

void SetFontConfigFile(const std::string& absolutePath) {
    detail::ConfigState& state = detail::State();
    state.requestedPath = absolutePath;
    if (state.config == nullptr) return;
    FcConfigDestroy(state.config);
    state.config = nullptr;
    ++state.generation;
}

}  // namespace gdi
