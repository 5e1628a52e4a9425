/*
 * Builds the world a scenario runs in, lets the caller read and photograph its display, and takes
 * it down again. OpenWorld settles the root and working folder first, then loads the add-ons and
 * the module, starts the session, opens the display and makes the recorder. ObservePage draws into
 * that recorder, and WriteFrame paints from what it holds, so a frame shows the last observed
 * page. The World struct carries the state between these calls, and CloseWorld releases whichever
 * parts of it were made.
 */
#include "world.h"

#include "loadable_file.h"
#include "safe_write.h"
#include "record_replay.h"
#include "sessions.h"

#include <dirent.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Symlink(const std::string& target, const std::string& link, std::string* error) {
    if (symlink(target.c_str(), link.c_str()) == 0) return true;
    *error = "cannot link " + link + " to " + target;
    return false;
}

// A copy of the root whose events file is the scenario's: links to everything but SoundEvents.txt.
// In $TMPDIR (made absolute: the run changes its working folder), /tmp when it is not set.
bool MakePrivateRoot(const std::string& root, const std::string& events, World* world, std::string* error) {
    const char* tmp = getenv("TMPDIR");
    const std::string folder = tmp && *tmp ? AbsolutePath(tmp) : "/tmp";
    std::string pattern = folder + "/rider-sim-root-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(&pattern[0])) {
        *error = "cannot make a private host root in " + folder;
        return false;
    }
    // Stored before the steps that can still fail, so that CloseWorld can remove a half-built
    // root.
    world->privateRoot = pattern;
    std::string sound = world->privateRoot + "/Sound";
    std::string cues = sound + "/Rozez_UZA";
    // Modules is linked whole, but Sound and the folder in it are made as real folders, because
    // one file inside must differ from the root's.
    if (!Symlink(root + "/Modules", world->privateRoot + "/Modules", error)) return false;
    if (mkdir(sound.c_str(), 0755) != 0 || mkdir(cues.c_str(), 0755) != 0) {
        *error = "cannot make " + cues;
        return false;
    }
    std::string source = root + "/Sound/Rozez_UZA";
    // A source folder that cannot be opened is no error: the copy then holds no links to cue
    // files.
    if (DIR* dir = opendir(source.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name == "." || name == ".." || name == "SoundEvents.txt") continue;
            if (!Symlink(source + "/" + name, cues + "/" + name, error)) {
                closedir(dir);
                return false;
            }
        }
        closedir(dir);
    }
    // The events value "none" gives a root without any SoundEvents.txt.
    if (events == "none") return true;
    if (!FileExists(events)) {
        *error = "the events file " + events + " does not exist";
        return false;
    }
    // A relative link target would be looked up from the link's own folder, not from the working
    // folder, so events must be absolute here.
    return Symlink(events, cues + "/SoundEvents.txt", error);
}

// Takes the private root apart from the inside out, since rmdir removes only empty folders. unlink
// removes the links and leaves the files they point to. Results are ignored, because a root whose
// making failed midway lacks some of these entries. An empty name means that no private root was
// made.
void RemovePrivateRoot(const std::string& dir) {
    if (dir.empty()) return;
    std::string cues = dir + "/Sound/Rozez_UZA";
    if (DIR* d = opendir(cues.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") unlink((cues + "/" + name).c_str());
        }
        closedir(d);
    }
    rmdir(cues.c_str());
    rmdir((dir + "/Sound").c_str());
    unlink((dir + "/Modules").c_str());
    rmdir(dir.c_str());
}

// XRSound, loaded as the host loads OrbiterSound (host::LoadSoundAddon keeps one add-on): into the global
// scope, before the module. It stays loaded, as OrbiterSound does.
void* LoadXRSound(const std::string& path, std::string* why) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) *why = dlerror();
    return handle;
}

bool LoadXRSoundAddon(const SimPaths& paths, World* world, std::string* error) {
    std::string why;
    // Whichever step fails, the file check or dlopen, leaves its reason in why for the message
    // below.
    void* handle = LoadableFile(paths.xrsound, "a sound add-on", &why) ? LoadXRSound(paths.xrsound, &why) : nullptr;
    if (!handle) {
        *error = "the sound add-on " + paths.xrsound + " did not load: " + why;
        return false;
    }
    world->sound.AttachXRSound(handle);
    // The add-on destroys every module engine at each simulation end: it hears the session's end as the
    // host's modules do, and first, as it was loaded first.
    host::ModuleCallbacks callbacks;
    callbacks.closeRenderViewport = world->sound.XRSoundSessionEnd();
    if (callbacks.closeRenderViewport) host::AddModule("XRSound", callbacks);
    return true;
}

// Loads the sound add-ons before the module and stops at the first failure with the reason in
// error. What was loaded by then stays loaded.
bool LoadModuleFiles(const Scenario& scenario, const SimPaths& paths, World* world, std::string* error) {
    if (LoadsOrbiterSound(scenario.sound)) {
        std::string why;
        if (!LoadableFile(paths.addon, "a sound add-on", &why) || !host::LoadSoundAddon(paths.addon, &why)) {
            *error = "the sound add-on " + paths.addon + " did not load: " + why;
            return false;
        }
        world->sound.Attach(host::SoundAddon());
    }
    if (LoadsXRSound(scenario.sound) && !LoadXRSoundAddon(paths, world, error)) return false;
    // A module named by the scenario takes precedence over the one in paths.
    std::string module = scenario.module.empty() ? paths.module : scenario.module;
    std::string why;
    world->module = LoadableFile(module, "a module file", &why) ? host::LoadModule(module, &why) : nullptr;
    if (!world->module) {
        *error = "the module " + module + " did not load: " + why;
        return false;
    }
    return true;
}

}  // namespace

// On false the world may be partly open, with its private root already on disk, so CloseWorld is
// still needed.
bool OpenWorld(const Scenario& scenario, const SimPaths& paths, World* world, std::string* error) {
    world->root = paths.root;
    if (!scenario.events.empty()) {
        if (!MakePrivateRoot(paths.root, scenario.events, world, error)) return false;
        world->root = world->privateRoot;
    }
    // Comes before the loading below, so that relative paths opened by the module or an add-on are
    // found under this root.
    if (chdir(world->root.c_str()) != 0) {
        *error = "cannot change to the host root " + world->root;
        return false;
    }
    if (!paths.fontsConf.empty()) gdi::SetFontConfigFile(paths.fontsConf);
    if (!LoadModuleFiles(scenario, paths, world, error)) return false;
    // Only the address is kept, so the scenario must outlive the world.
    world->scenario = &scenario;
    world->width = scenario.width;
    world->height = scenario.height;
    // The session must start first, because the display is opened on the vessel that has the
    // focus.
    if (!StartFirstSession(scenario, error) || !OpenModeDisplay(world, error)) return false;
    world->recorder = gdi::CreateRecordingDC(scenario.width, scenario.height);
    return true;
}

// Needs width and height set in the world. It overwrites the display pointer without closing what
// it held, so an earlier display has to be closed before the call.
bool OpenModeDisplay(World* world, std::string* error) {
    int mode = host::FindMode("Rider MFD");
    if (mode < 0) {
        *error = "the module registered no display mode \"Rider MFD\"";
        return false;
    }
    world->display = host::OpenDisplay(mode, world->width, world->height, host::Focus());
    if (!world->display) {
        *error = "the display of \"Rider MFD\" did not open";
        return false;
    }
    world->cellW = static_cast<int>(host::CellWidth(world->display));
    world->cellH = static_cast<int>(host::CellHeight(world->display));
    world->decoded = nullptr;   // a new display object: its first redraw is decoded afresh
    return true;
}

// The display goes before the session, and the module is unloaded before the private root that it
// may have been loaded through is removed. The pointers and the root's name are cleared, so a
// second call does not release them twice.
void CloseWorld(World* world) {
    if (world->display) host::CloseDisplay(world->display);
    world->display = nullptr;
    host::EndSession();   // as the pilot's quit ends it; nothing when none runs
    if (world->recorder) gdi::DeleteDC(world->recorder);
    if (world->image) gdi::DeleteDC(world->image);
    world->recorder = world->image = nullptr;
    if (world->module) host::UnloadModule(world->module);
    world->module = nullptr;
    RemovePrivateRoot(world->privateRoot);
    world->privateRoot.clear();
}

void ObservePage(World* world, PageModel* page) {
    gdi::ClearCalls(world->recorder);
    host::Redraw(world->display, world->recorder);
    // Both tests are needed: an equal drawing says nothing about a different page object, which
    // may hold no decoded page yet. When both hold, the page is left untouched, so callers must
    // not alter it between calls.
    if (world->decoded == page && gdi::SameAsCleared(world->recorder)) return;
    DecodePage(world->recorder, world->cellW, world->cellH, page);
    world->decoded = page;
}

bool WriteFrame(World* world, const std::string& path, std::string* error) {
    // Made once at the world's size and reused for later frames until CloseWorld deletes it.
    if (!world->image) world->image = gdi::CreateImageDC(world->width, world->height);
    gdi::Clear(world->image, RGB(0, 0, 0));   // as the host clears a display before it draws it
    // Recording is off during the replay, so that painting the frame does not disturb the record
    // that the next ObservePage compares with.
    gdi::SetRecording(world->recorder, false);
    ReplayRecord(world->recorder, world->image);
    gdi::SetRecording(world->recorder, true);
    return WriteImagePng(world->image, path, error);
}

// Returns the first match in the host's order, so a later vessel of the same name is not reached,
// and null when none matches.
host::Vessel* FindVesselByName(const std::string& name) {
    for (int i = 0; i < host::VesselCount(); ++i)
        if (name == host::NameOf(host::VesselAt(i))) return host::VesselAt(i);
    return nullptr;
}

void ApplyVesselAction(const Action& a) {
    // Null when the action names no vessel or one that does not exist.
    host::Vessel* v = a.vessel.empty() ? nullptr : FindVesselByName(a.vessel);
    switch (a.kind) {
    case ActionKind::Focus: host::SetFocus(v); break;
    case ActionKind::Add:
        // A negative index means that no position was asked for.
        if (a.index < 0) host::AddVessel(a.added.desc);
        else host::InsertVessel(a.index, a.added.desc);
        break;
    case ActionKind::Remove: host::RemoveVessel(host::IndexOf(v)); break;
    case ActionKind::Move: host::MoveVessel(host::IndexOf(v), a.index); break;
    case ActionKind::Replace: host::ReplaceVessel(host::IndexOf(v), a.added.desc); break;
    case ActionKind::Cut:
    case ActionKind::Throttle: {
        // Without a vessel the count is 0, so nothing is changed.
        int n = v ? host::ThrusterCount(v, a.group) : 0;
        for (int k = 0; k < n; ++k)
            if (a.thruster < 0 || a.thruster == k)
                host::SetThrusterLevelAsPilot(v, a.group, k, a.kind == ActionKind::Cut ? 0.0 : a.level);
        break;
    }
    default: break;
    }
}
