/*
 * Flies a scripted 40-second run through the host and counts the allocations made inside each
 * counted call. CountRunAllocations identifies the module, loads the subject, adds 30 vessels,
 * opens a display, draws once and starts the countdowns; then every step runs Happenings, one host
 * step and, each half second, a redraw. Script sends its keys, typed text, redraws and steps
 * through Counter, which adds to the run it refers to. RecordAllocations copies the totals of a
 * run without an error into the results.
 */
#include "allocation_run.h"

#include "list_permutations.h"
#include "subjects.h"
#include "targets.h"

#include "gdi/gdi_device.h"
#include "host/host_driver.h"
#include "key_codes.h"

#include <dlfcn.h>
#include <stdio.h>

namespace bench {

namespace {

constexpr int STEPS_PER_SECOND = 60;
constexpr int MAX_SERVED = 30;
constexpr int RUN_SECONDS = 40;

// Brackets a call with StartCounting and StopCounting and adds what they report to the totals of
// its kind. The run is held by reference, so it must outlive the counter.
class Counter {
public:
    explicit Counter(AllocationRun& run) : run_(run) {}
    // The call must return a value, because its result is kept in a variable while the totals are
    // updated; host calls without a useful result are wrapped in lambdas that return 0.
    template <typename Fn>
    decltype(auto) Count(CallKind kind, Fn&& call)
    {
        CallCounts& counts = run_.kinds[static_cast<int>(kind)];
        allocations::StartCounting();
        decltype(auto) result = call();
        allocations::AllocationCounts made = allocations::StopCounting();
        ++counts.calls;
        counts.allocations.module += made.module;
        counts.allocations.platform += made.platform;
        return result;
    }

private:
    AllocationRun& run_;
};

struct Script {
    Counter& counter;
    host::Display* display;
    HDC image;
    HDC recording;

    bool Key(DWORD key)
    {
        bool consumed = counter.Count(CallKind::Key, [&] { return host::PressKey(display, key); });
        // Taken after counting has stopped, so handling the redraw request is not charged to the
        // key.
        host::TakeRedrawRequest(display);
        return consumed;
    }
    bool Type(CallKind kind, const char* text)
    {
        return counter.Count(kind, [&] { return host::ConfirmInputBox(text); });
    }
    void Redraw()
    {
        // The page is drawn on both surfaces, so one Redraw adds two calls to its kind. The record
        // is cleared outside the count, and without that it would grow through the whole run.
        counter.Count(CallKind::Redraw, [&] { host::Redraw(display, image); return 0; });
        counter.Count(CallKind::Redraw, [&] { host::Redraw(display, recording); return 0; });
        gdi::ClearCalls(recording);
    }
    // A reload counts as two calls: the key under Key, the confirmed file name under EventsReload.
    void Events(const char* name)
    {
        Key(keys::SOUND_EVENTS);
        Type(CallKind::EventsReload, name);
    }
    // The focus vessel: COAST and BURN typed, hover enabled when asked, R/S.
    void Start(int index, double coast, double burn, bool hover)
    {
        host::SetFocus(host::VesselAt(index));
        char text[32];
        snprintf(text, sizeof text, "%g", coast);
        Key(keys::INPUT);
        Type(CallKind::Entry, text);
        Key(keys::NEXT);
        snprintf(text, sizeof text, "%g", burn);
        Key(keys::INPUT);
        Type(CallKind::Entry, text);
        if (hover) {
            Key(keys::NEXT);
            Key(keys::NEXT);
            Key(keys::SELECT);
        }
        Key(keys::RUN_STOP);
    }
    void Step()
    {
        counter.Count(CallKind::Step, [] { host::Step(1.0 / STEPS_PER_SECOND); return 0; });
    }
};

// What the pilot and the world do at a given step of the run (the driver's own changes not counted).
void Happenings(int step, Script& script, ListPermutations& permutations)
{
    const int second = step / STEPS_PER_SECOND;
    const int within = step % STEPS_PER_SECOND;
    if (within == 0 && second < 25) host::SetFocus(host::VesselAt(second % host::VesselCount()));
    // Steps 150 and 165 both fall in second 2, so both presses reach the vessel focused at step
    // 120. It coasts 6.8 s, so it is still counting down when stopped at 2.5 s.
    if (step == 2 * STEPS_PER_SECOND + 30 || step == 2 * STEPS_PER_SECOND + 45) script.Key(keys::RUN_STOP);
    // Vessel 10 coasts 6.0 + 0.4 * 10 = 10.0 s and burns 1.5 s, so at step 630, 10.5 s into the
    // run, its main engine is cut in mid-burn.
    if (step == 10 * STEPS_PER_SECOND + 30) host::SetThrusterLevelAsPilot(host::VesselAt(10), THGROUP_MAIN, 0, 0.0);
    if (step == 12 * STEPS_PER_SECOND) script.Events("bench-10.txt");
    if (step == 13 * STEPS_PER_SECOND) script.Events("bench-0.txt");
    if (step == 14 * STEPS_PER_SECOND) script.Events("missing.txt");
    if (step == 15 * STEPS_PER_SECOND) script.Events("bench-20.txt");
    if (within == 0 && second >= 20 && second <= 25) {
        switch (second) {
        case 20: host::InsertVessel(0, BenchShip("Ahead of all")); break;   // the burning 30th is pushed out
        case 21: host::RemoveVessel(3); break;
        case 22: host::AddVessel(BenchShip("Late arrival")); break;
        case 23: permutations.ApplyNext(); break;
        case 24: host::ReplaceVessel(5, BenchShip("Replacement")); break;
        case 25: host::RemoveVessel(0); break;
        default: break;
        }
        script.Redraw();   // before the next step: the redraw reconciles
        script.Key(keys::PREVIOUS);
        script.Key(keys::NEXT);
        script.Key(keys::SELECT);
    }
}

}  // namespace

AllocationRun CountRunAllocations()
{
    AllocationRun run;
#if defined(RIDER_MODULE_FILE)
    // Opened once before the host loads it, only to know its address range before the count starts; the
    // host's load below then finds it already mapped and calls opcDLLInit.
    void* handle = dlopen(RIDER_MODULE_FILE, RTLD_LAZY);
    void* preStep = handle != nullptr ? dlsym(handle, "opcPreStep") : nullptr;
    if (preStep == nullptr) {
        run.error = std::string("the module file does not open: ") + dlerror();
        return run;
    }
    // Set before the first count, since the load is itself counted and its allocations must
    // already be told apart.
    allocations::SetModuleObject(preStep);
    Counter counter(run);
    // The explicit Subject& return type matters: without it the lambda would return a copy of the
    // subject.
    Subject& subject = counter.Count(CallKind::Load, []() -> Subject& { return HostSubject(); });
    if (!subject.Ready()) {
        run.error = subject.error;
        return run;
    }
    for (int i = 0; i < MAX_SERVED; ++i) {
        char name[32];
        snprintf(name, sizeof name, "Counted-%02d", i);
        host::AddVessel(BenchShip(name));
    }
    host::SetSimTime(WORLD_TIME);
    counter.Count(CallKind::Display, [&] { return OpenSubjectDisplay(subject); });
    Script script{counter, subject.display, gdi::CreateImageDC(PAGE_SIZE, PAGE_SIZE),
                  gdi::CreateRecordingDC(PAGE_SIZE, PAGE_SIZE)};
    counter.Count(CallKind::FirstDraw, [&] { host::Redraw(subject.display, script.image); return 0; });
    // Countdowns 0.4 s apart through the windows [2, 6] and [12, 16]; one without a burn time; two lit
    // by the key itself (no coast time), the 30th with a burn that outlasts the run.
    for (int i = 0; i < MAX_SERVED; ++i) {
        // Vessel 0 coasts 6.0 s and vessel 28 coasts 17.2 s, so all timed ignitions fall well
        // within the 40 s.
        const double coast = i == 12 || i == MAX_SERVED - 1 ? 0.0 : 6.0 + 0.4 * i;
        const double burn = i == 7 ? 0.0 : i == MAX_SERVED - 1 ? 1000.0 : 1.5;
        script.Start(i, coast, burn, i % 2 == 1);
    }

    ListPermutations permutations(MAX_SERVED);
    for (int step = 0; step < RUN_SECONDS * STEPS_PER_SECOND; ++step) {
        Happenings(step, script, permutations);
        script.Step();
        // True at steps 0, 30, ... 2370, which makes 80 redraws, each on both surfaces.
        if (step % (STEPS_PER_SECOND / 2) == 0) script.Redraw();
    }
    gdi::DeleteDC(script.recording);
    gdi::DeleteDC(script.image);
    dlclose(handle);
#else
    run.error = "built without the module file";
#endif
    return run;
}

void RecordAllocations(const AllocationRun& run, Results& results)
{
    // A failed run adds no samples, so Has stays false for these names and partial counts are
    // never reported.
    if (!run.error.empty()) return;
    for (int k = 0; k < CALL_KINDS; ++k) {
        const CallCounts& counts = run.kinds[k];
        results.Add(AllocationName(static_cast<CallKind>(k), true), static_cast<double>(counts.allocations.module));
        results.Add(AllocationName(static_cast<CallKind>(k), false), static_cast<double>(counts.allocations.platform));
        results.Add(AllocationCallsName(static_cast<CallKind>(k)), static_cast<double>(counts.calls));
    }
}

}  // namespace bench
