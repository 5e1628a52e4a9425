/*
 * Loads the module file and its trivial-platform copy, each with a floor library, and builds the
 * worlds they are measured in. PrepareWorkFolder comes first, since it writes the event files and
 * changes the current folder. HostSubject and TrivialSubject each load once and keep the result,
 * or the error, for the life of the process. BuildWorld then opens the display if needed, lists
 * the vessels and starts them by key presses; the small setters above it choose between the host's
 * calls and the trivial platform's by the subject's platform.
 */
#include "subjects.h"

#include "gdi/gdi_device.h"
#include "key_codes.h"
#include "vessel_desc.h"

#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

host::VesselDesc BenchShip(const std::string& name)
{
    return rider_test::VesselDescOf(name, {2, 200000.0, 3200.0}, {4, 50000.0, 3000.0}, 10000.0, 5000.0);
}

namespace {

const char MODE_NAME[] = "Rider MFD";

// The trivial platform's driver calls, found in the copy's namespace.
struct TrivialWorld {
    bool (*setVessels)(int) = nullptr;
    void (*setFocus)(int) = nullptr;
    void (*setTime)(double) = nullptr;
    double (*mainLevel)(int) = nullptr;
};
// Filled by TrivialSubject. The setters call through these pointers unchecked, so a trivial
// subject may reach them only once it is Ready, which BuildWorld ensures through
// OpenSubjectDisplay.
TrivialWorld trivial;

bool MakeFolder(const std::string& path)
{
    // A folder left by an earlier run counts as made.
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

bool WriteEvents(const std::string& path, int count)
{
    FILE* file = fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    for (int k = 0; k < count; ++k) {
        // Record k carries its window's upper end first: k = 3 gives 36, then 32. The last field
        // alternates 0 and 1. A count of 0 leaves an empty file, which is the events file without
        // records.
        fprintf(file, "cue %d\n%g\n%g\nSound\\Rozez_UZA\\cue%02d.wav\n%d\n\n", k, EVENT_SPACING * k + 6.0,
                EVENT_SPACING * k + 2.0, k, k % 2);
    }
    return fclose(file) == 0;
}

// The newest mode of the name: the copy registers its mode after the module file registered its own.
int NewestMode()
{
    int id = -1;
    for (const host::ModeInfo& mode : host::Modes()) {
        // Ids are compared rather than list positions, so the order of Modes() does not matter; -1
        // means that no mode has the name.
        if (mode.name == MODE_NAME && mode.id > id) id = mode.id;
    }
    return id;
}

template <typename Fn>
Fn Symbol(void* handle, const char* name)
{
    return reinterpret_cast<Fn>(dlsym(handle, name));
}

void LoadFloor(Subject& subject, const char* path, int flags)
{
    void* floor = dlopen(path, flags);
    // The library stays open, because subject.floor points into it. Either failure, of dlopen or
    // of dlsym, leaves its reason in dlerror, which is read before any other dl call can replace
    // it.
    subject.floor = floor != nullptr ? Symbol<FloorFn>(floor, "RiderFloorStep") : nullptr;
    if (subject.floor == nullptr) subject.error = std::string("floor library: ") + dlerror();
}

void SetVessels(Subject& subject, int count)
{
    // The trivial platform takes only a count. For the host, the old vessels are removed one by
    // one before new ones are added, so no state carries over from the previous world.
    if (subject.platform == Platform::Trivial) {
        trivial.setVessels(count);
        return;
    }
    while (host::VesselCount() > 0) host::RemoveVessel(0);
    for (int i = 0; i < count; ++i) {
        char name[32];
        snprintf(name, sizeof name, "Rider-%03d", i);
        host::AddVessel(BenchShip(name));
    }
}

void SetFocus(Subject& subject, int index)
{
    if (subject.platform == Platform::Trivial) trivial.setFocus(index);
    else host::SetFocus(host::VesselAt(index));
}

void SetTime(Subject& subject, double t)
{
    if (subject.platform == Platform::Trivial) trivial.setTime(t);
    else host::SetSimTime(t);
}

bool Enter(Subject& subject, const char* text)
{
    // The key must come first: it opens the input box that ConfirmInputBox answers. If the key is
    // refused, nothing is confirmed.
    return host::PressKey(subject.display, keys::INPUT) && host::ConfirmInputBox(text);
}

}  // namespace

bool PrepareWorkFolder(const std::string& folder, std::string* error)
{
    const std::string sound = folder + "/Sound";
    const std::string events = sound + "/Rozez_UZA";
    // Parents are made before their children, and the chain stops at the first failure. The
    // bench-N names are the ones LoadEvents types.
    bool written = MakeFolder(folder) && MakeFolder(sound) && MakeFolder(events) &&
                   WriteEvents(events + "/SoundEvents.txt", BENCH_EVENTS) && WriteEvents(events + "/bench-0.txt", 0) &&
                   WriteEvents(events + "/bench-10.txt", 10) && WriteEvents(events + "/bench-20.txt", 20);
    if (!written || chdir(folder.c_str()) != 0) {
        *error = "cannot prepare the working folder " + folder;
        return false;
    }
    return true;
}

Subject& HostSubject()
{
    static Subject subject;
    static bool loaded = false;
    if (loaded) return subject;
    // Set before the attempt, so a failed load is not tried again; later calls return the same
    // subject with its error.
    loaded = true;
#if defined(RIDER_MODULE_FILE) && defined(RIDER_FLOOR_FILE)
    std::string error;
    if (host::LoadModule(RIDER_MODULE_FILE, &error) == nullptr) {
        subject.error = "module file does not load: " + error;
        return subject;
    }
    // RTLD_NOLOAD yields a handle to the library LoadModule has already loaded and never loads a
    // second one, so opcPreStep belongs to the instance the host drives.
    subject.module = dlopen(RIDER_MODULE_FILE, RTLD_LAZY | RTLD_NOLOAD);
    subject.preStep = subject.module != nullptr ? Symbol<PreStepFn>(subject.module, "opcPreStep") : nullptr;
    if (subject.preStep == nullptr) subject.error = "no opcPreStep in the module file";
    // Taken now, while the copy over the trivial platform has not yet registered a mode of the
    // same name.
    subject.modeId = NewestMode();
    LoadFloor(subject, RIDER_FLOOR_FILE, RTLD_NOW | RTLD_LOCAL);
#else
    subject.error = "built without the module file";
#endif
    return subject;
}

Subject& TrivialSubject()
{
    static Subject subject;
    static bool loaded = false;
    if (loaded) return subject;
    loaded = true;
    subject.platform = Platform::Trivial;
#if defined(RIDER_TRIVIAL_MODULE_FILE) && defined(RIDER_TRIVIAL_FLOOR_FILE) && !defined(__SANITIZE_ADDRESS__)
    // The host stand-in's modes and input boxes must be there before the copy registers its mode.
    if (!HostSubject().Ready()) {
        subject.error = "needs the module file loaded first: " + HostSubject().error;
        return subject;
    }
    subject.module = dlopen(RIDER_TRIVIAL_MODULE_FILE, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (subject.module == nullptr) {
        subject.error = std::string("the module's copy does not load: ") + dlerror();
        return subject;
    }
    auto init = Symbol<void (*)(HINSTANCE)>(subject.module, "opcDLLInit");
    subject.preStep = Symbol<PreStepFn>(subject.module, "opcPreStep");
    trivial.setVessels = Symbol<bool (*)(int)>(subject.module, "RiderTrivialSetVessels");
    trivial.setFocus = Symbol<void (*)(int)>(subject.module, "RiderTrivialSetFocus");
    trivial.setTime = Symbol<void (*)(double)>(subject.module, "RiderTrivialSetTime");
    trivial.mainLevel = Symbol<double (*)(int)>(subject.module, "RiderTrivialMainLevel");
    // All symbols are checked before init runs, so an incomplete copy never registers a mode.
    if (init == nullptr || subject.preStep == nullptr || trivial.setVessels == nullptr || trivial.setFocus == nullptr ||
        trivial.setTime == nullptr || trivial.mainLevel == nullptr) {
        subject.error = "the module's copy lacks a callback or the trivial platform's driver calls";
        return subject;
    }
    init(nullptr);
    // Must follow init, which registers the copy's mode; before it the newest mode would still be
    // the module file's.
    subject.modeId = NewestMode();
    LoadFloor(subject, RIDER_TRIVIAL_FLOOR_FILE, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
#else
    subject.error = "built without the trivial platform";
#endif
    return subject;
}

bool OpenSubjectDisplay(Subject& subject)
{
    // A subject that failed to load keeps its error and gets no display. An open display is
    // reused, so every world of a subject is built on the same one.
    if (!subject.Ready()) return false;
    if (subject.display != nullptr) return true;
    subject.display = host::OpenDisplay(subject.modeId, PAGE_SIZE, PAGE_SIZE);
    subject.scratch = gdi::CreateRecordingDC(PAGE_SIZE, PAGE_SIZE);
    gdi::SetRecording(subject.scratch, false);
    if (subject.display == nullptr) subject.error = "no display of the mode opened";
    return subject.display != nullptr;
}

double RemainingBetweenWindows(int vessel)
{
    // Vessel 0 gets 9 s, between the windows [2, 6] and [12, 16]; vessel 18 gets 189 s, between
    // [182, 186] and [192, 196]. The modulus is 19, one less than the number of events, so vessel
    // 19 starts again at 9 s and none lies past the last window.
    return EVENT_SPACING * (vessel % (BENCH_EVENTS - 1)) + 9.0;
}

bool LoadEvents(Subject& subject, int count)
{
    char name[32];
    snprintf(name, sizeof name, "bench-%d.txt", count);
    host::PressKey(subject.display, keys::SOUND_EVENTS);
    return host::ConfirmInputBox(name);
}

double FocusedMainLevel(Subject& subject, int index)
{
    if (subject.platform == Platform::Trivial) return trivial.mainLevel(index);
    return host::ThrusterLevel(host::VesselAt(index), THGROUP_MAIN, 0);
}

bool BuildWorld(Subject& subject, const WorldDesc& world, std::string* error)
{
    if (!OpenSubjectDisplay(subject)) {
        *error = subject.error;
        return false;
    }
    SetTime(subject, WORLD_TIME);
    SetVessels(subject, world.listed);
    SetFocus(subject, 0);
    host::Redraw(subject.display, subject.scratch);   // the first draw initialises the tables
    // At most 30 vessels are started; with 100 listed, the other 70 are only in the list.
    const int served = world.listed < 30 ? world.listed : 30;
    for (int i = 0; i < served; ++i) {
        SetFocus(subject, i);
        char coast[32];
        snprintf(coast, sizeof coast, "%g", world.burning ? 0.0 : RemainingBetweenWindows(i));
        // The order is the pilot's: COAST, on to the next field, BURN, then R/S. A refused key or
        // entry skips the rest, and the world is given up below.
        bool taken = Enter(subject, coast) && host::PressKey(subject.display, keys::NEXT) &&
                     Enter(subject, world.burning ? "100000" : "5") && host::PressKey(subject.display, keys::RUN_STOP);
        host::TakeRedrawRequest(subject.display);
        if (!taken) {
            *error = "the pilot's start of vessel " + std::to_string(i) + " was not taken";
            return false;
        }
        // Accepted keys alone do not prove a burn, so the engine level is read back. Otherwise a
        // burning case could time vessels that merely coast.
        if (world.burning && FocusedMainLevel(subject, i) == 0.0) {
            *error = "vessel " + std::to_string(i) + " does not burn after R/S";
            return false;
        }
    }
    SetFocus(subject, world.focus);
    // One step with the final focus, so that what the last key presses and the focus change leave
    // for the next step is not in the timed loop.
    subject.preStep(WORLD_TIME, 0.0, 0.0);
    return true;
}

}  // namespace bench
