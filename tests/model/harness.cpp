// The harness: plays host actions on the host stand-in and the module, and on the reference model
// beside them, and compares after every action.
#include "harness_state.h"

#include "core/slot_tables.h"
#include "module_reset.h"
#include "shell/module_callbacks.h"
#include "host/sound_client.h"

#include "gdi/gdi_device.h"
#include "host/host_driver.h"
#include "key_codes.h"
#include "vessel_desc.h"

#include <dlfcn.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace model {

namespace {

// Wraps any non-negative number onto the eight descriptions, so a raw action byte can be passed:
// 10 gives 10 % 8 = 2, the Glider. The same number must go to the host and to Track, or their
// thruster counts differ.
const host::VesselDesc& DescriptionFor(int which)
{
    // Names repeat on purpose: a vessel's identity is its name's address, never its text.
    static const std::vector<host::VesselDesc> descriptions = [] {
        // Both groups are described even with a count of 0, because Track reads groups[0] as the
        // mains and groups[1] as the hovers. The propellant is ample: six thrusters at 1 N and
        // 3000 m/s use 2000 kg in the longest step of 1e6 s, out of 1e9 kg.
        auto vessel = [](const char* name, int mains, int hovers) {
            return rider_test::VesselDescOf(name, {mains, 1.0, 3000.0}, {hovers, 1.0, 3000.0}, 1e9, 1000.0);
        };
        return std::vector<host::VesselDesc>{
            vessel("Rider", 1, 0), vessel("Rider", 2, 4), vessel("Glider", 0, 0), vessel("Lander", 1, 1),
            vessel("Hopper", 0, 2), vessel("Heavy", 3, 0), vessel("Lander", 1, 3), vessel("", 1, 1),
        };
    }();
    return descriptions[static_cast<size_t>(which) % descriptions.size()];
}

// The page's six keys and three it does not take.
constexpr uint32_t KEYS[] = {keys::RUN_STOP, keys::NEXT, keys::PREVIOUS, keys::SELECT, keys::INPUT,
                             keys::SOUND_EVENTS, 0, 1, 200};
constexpr int BUTTON_EVENTS[] = {PANEL_MOUSE_LBDOWN, PANEL_MOUSE_RBDOWN, PANEL_MOUSE_LBPRESSED, PANEL_MOUSE_LBUP,
                                 PANEL_MOUSE_LBDOWN | PANEL_MOUSE_RBDOWN};
constexpr double STEPS[] = {0.0, 1e-9, 0.01, 0.1, 0.25, 0.4, 1.0, 2.0, 6.0, 1000.0, 1e6};
// Step weights by index into STEPS: long ones are rare, so runs live long enough to end.
constexpr int STEP_PICK[] = {0, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7, 8, 9, 10, 3};
constexpr uint32_t SIZES[][2] = {{240, 200}, {400, 400}, {180, 160}, {1024, 768}, {64, 64}};
// The scenario every run starts from, and a restart starts again: descriptions by index, the first
// with the focus.
constexpr int START[] = {1, 3};

void OpenViewport(void* window, DWORD width, DWORD height, BOOL fullscreen)
{
    opcOpenRenderViewport(static_cast<HWND>(window), width, height, fullscreen);
}

}  // namespace

Harness::Harness(const std::string& soundAddonPath) : state_(new State(soundAddonPath)) {}
Harness::~Harness() = default;

// The add-on is loaded once and shared by all runs of this harness; Begin resets it between them.
// With an empty path or a failed load, addon stays null and the model is told that no sound is
// connected.
State::State(const std::string& soundAddonPath)
{
    WriteEventsFiles();
    if (!soundAddonPath.empty()) {
        std::string error;
        addon = host::LoadSoundAddon(soundAddonPath, &error);
        if (addon != nullptr) {
            callCount = reinterpret_cast<int (*)()>(dlsym(addon, "SoundAddonCallCount"));
            callAt = reinterpret_cast<const SoundAddonCall* (*)(int)>(dlsym(addon, "SoundAddonCallAt"));
            addonReset = reinterpret_cast<void (*)()>(dlsym(addon, "SoundAddonReset"));
        }
    }
    hdc = gdi::CreateRecordingDC(400, 400);
}

// The hook goes first because it captures this object. The working folder is left before the
// harness's own folder is deleted, and the error_code overloads keep a failure from throwing,
// which would end the program in a destructor.
State::~State()
{
    host::SetEventHook(nullptr);
    host::Reset();
    gdi::DeleteDC(hdc);
    std::error_code ignored;
    std::filesystem::current_path(previousFolder, ignored);
    std::filesystem::remove_all(folder, ignored);
}

// ---- the world as the model sees it -----------------------------------------------------------------

int State::VesselCount() { return static_cast<int>(tracked.size()); }
Identity State::IdentityAt(int index) { return host::NameOf(tracked[index].vessel); }
std::string State::NameAt(int index) { return host::NameOf(tracked[index].vessel); }
int State::FocusIndex() { return host::IndexOf(host::Focus()); }
double State::Time() { return host::SimTime(); }

int State::ThrusterCount(int index, int group)
{
    const Tracked& t = tracked[index];
    // Every group other than the main one is answered as hover.
    return group == THGROUP_MAIN ? static_cast<int>(t.main.size()) : static_cast<int>(t.hover.size());
}

// Gives the expected level kept in tracked, not the one the host holds. Reading the host here
// would compare the module with itself.
double State::Level(int index, int group, int k)
{
    const Tracked& t = tracked[index];
    return group == THGROUP_MAIN ? t.main[k] : t.hover[k];
}

void State::SetLevel(int index, int group, int k, double level)
{
    Tracked& t = tracked[index];
    (group == THGROUP_MAIN ? t.main : t.hover)[k] = level;
}

// ---- one run ----------------------------------------------------------------------------------------

void State::Begin()
{
    host::SetEventHook(nullptr);
    host::Reset();
    ResetModuleState();
    ResetSoundClient();
    if (addonReset != nullptr) addonReset();
    tracked.clear();
    displays.clear();
    failure.clear();
    loggedCalls = 0;
    world.reset(new ReferenceModel(*this));
    sessionEnds = 0;
    covered = Coverage();   // the session actions are counted here during the run
    host::SetEventHook([this](const host::HostEvent& e) { OnHostEvent(e); });
    opcDLLInit(nullptr);
    world->Load(defaultEvents);
    modeId = host::FindMode("Rider MFD");
    if (modeId < 0) Fail("the mode \"Rider MFD\" is not registered after opcDLLInit");
    // The module lives inside the host's sessions: the host calls its step and its session callbacks.
    host::ModuleCallbacks callbacks;
    callbacks.openRenderViewport = OpenViewport;
    callbacks.closeRenderViewport = opcCloseRenderViewport;
    callbacks.deleteVessel = opcDeleteVessel;
    callbacks.saveState = opcSaveState;
    callbacks.loadState = opcLoadState;
    module = host::AddModule("RiderMFD", callbacks, opcPreStep);
    StartScenario();
}

// The scenario's start as a session: its vessels made, engines dark, no block for the module.
void State::StartScenario()
{
    std::vector<host::VesselDesc> vessels;
    for (int which : START) vessels.push_back(DescriptionFor(which));
    if (!host::StartSession(host::ScenarioOf(vessels))) return Fail("the host did not start the scenario");
    for (int k = 0; k < host::VesselCount(); ++k) tracked.push_back(Track(host::VesselAt(k), START[k]));
}

void State::OnHostEvent(const host::HostEvent& e)
{
    if (e.kind != host::HostEvent::ThrusterSetByModule) return;
    const int index = host::IndexOf(e.vessel);
    if (deleting) Fail("a thruster was set while the host deleted a vessel");
    if (index >= 0 && index < VesselCount() && tracked[index].vessel == e.vessel) {
        Tracked& t = tracked[index];
        std::vector<bool>& byModule = e.group == THGROUP_MAIN ? t.mainByModule : t.hoverByModule;
        if (e.index >= 0 && static_cast<size_t>(e.index) < byModule.size()) byModule[e.index] = true;
    }
    if (index < 0) Fail("a thruster of a vessel that is not in the list was set");
    // Beyond the slots the module only ever cuts: the engines of a burning vessel pushed out of them.
    // Whether each cut was due, the levels against the model's tell.
    else if (index >= MAX_VESSELS && e.level != 0.0) {
        Fail("a thruster of the vessel at index " + std::to_string(index) + ", beyond the slots, was lit");
    }
}

// Keeps the first failure only: later ones in the same action are often just its consequences.
void State::Fail(const std::string& what)
{
    if (failure.empty()) failure = what;
}

Tracked State::Track(host::Vessel* vessel, int which)
{
    Tracked t;
    t.vessel = vessel;
    const host::VesselDesc& desc = DescriptionFor(which);
    t.main.assign(static_cast<size_t>(desc.groups[0].count), 0.0);
    t.hover.assign(static_cast<size_t>(desc.groups[1].count), 0.0);
    t.mainByModule.assign(t.main.size(), false);
    t.hoverByModule.assign(t.hover.size(), false);
    return t;
}

// The host deletes the vessel: it announces the deletion to the module, then frees it.
void State::Delete(int index, host::ListGap gap)
{
    const Identity going = IdentityAt(index);
    deleting = true;
    host::RemoveVessel(index, gap);
    deleting = false;
    world->VesselDeleted(going);
    if (gap == host::ListGap::CloseUp) {
        tracked.erase(tracked.begin() + index);
        return;
    }
    tracked[index] = tracked.back();
    tracked.pop_back();
}

void State::PlayVessels(const Action& x)
{
    const int n = VesselCount();
    switch (x.op) {
    case Op::AddVessel: tracked.push_back(Track(host::AddVessel(DescriptionFor(x.a)), x.a)); break;
    case Op::InsertVessel: {
        const int at = x.a % (n + 1);
        tracked.insert(tracked.begin() + at, Track(host::InsertVessel(at, DescriptionFor(x.b)), x.b));
        break;
    }
    case Op::RemoveVessel:
        // The list closes up (the host's 2016 line) or its last vessel moves into the gap (from 2024 on).
        if (n > 0) Delete(x.a % n, x.b % 2 == 0 ? host::ListGap::CloseUp : host::ListGap::LastMovesIn);
        break;
    case Op::MoveVessel: {
        if (n == 0) break;
        const int from = x.a % n, to = x.b % n;
        host::MoveVessel(from, to);
        Tracked moved = tracked[from];
        tracked.erase(tracked.begin() + from);
        tracked.insert(tracked.begin() + to, moved);
        break;
    }
    case Op::ReplaceVessel: {
        if (n == 0) break;
        const Identity going = IdentityAt(x.a % n);
        deleting = true;
        host::Vessel* made = host::ReplaceVessel(x.a % n, DescriptionFor(x.b));
        deleting = false;
        world->VesselDeleted(going);
        tracked[x.a % n] = Track(made, x.b);
        break;
    }
    case Op::AddMany:
        // Far past the 30 slots, but not so far that the focus rarely has a slot.
        if (n > 45) break;
        for (int k = 0; k < 1 + x.a % 12; ++k) tracked.push_back(Track(host::AddVessel(DescriptionFor(x.b + k)), x.b + k));
        break;
    case Op::RemoveAll:
        while (!tracked.empty()) Delete(0, host::ListGap::CloseUp);
        break;
    case Op::Focus:
        if (n > 0) host::SetFocus(tracked[x.a % n].vessel);
        break;
    default: break;
    }
}

void State::PlayDisplays(const Action& x)
{
    const int d = static_cast<int>(displays.size());
    switch (x.op) {
    case Op::OpenDisplay: {
        if (d >= 4 || modeId < 0) break;
        const uint32_t* size = SIZES[x.a % (sizeof SIZES / sizeof SIZES[0])];
        Open(size[0], size[1], tracked.empty() ? nullptr : tracked[x.b % tracked.size()].vessel);
        break;
    }
    case Op::CloseDisplay:
        if (d == 0) break;
        host::CloseDisplay(displays[x.a % d]);
        displays.erase(displays.begin() + x.a % d);
        break;
    case Op::Redraw:
        if (d > 0) Redraw(displays[x.a % d]);
        break;
    default: break;
    }
}

host::Display* State::Open(uint32_t width, uint32_t height, host::Vessel* owner)
{
    host::Display* display = host::OpenDisplay(modeId, width, height, owner);
    if (display == nullptr) {
        Fail("the mode's message procedure gave no display");
        return nullptr;
    }
    displays.push_back(display);
    world->DisplayConstructed(width);
    // The host draws a display as it appears, before the pilot can press anything on it (keys on a
    // display never drawn, before the tables exist, are a test of their own).
    Redraw(display);
    return display;
}

void State::Redraw(host::Display* display)
{
    // Counted around the drawing alone: whatever the module creates while it draws must be deleted
    // by the time it returns.
    const gdi::LiveObjects before = gdi::Live();
    host::Redraw(display, hdc);
    // The device context is shared by all redraws, so the recorded calls would otherwise pile up.
    gdi::ClearCalls(hdc);
    world->Drawn();
    world->SetSoundConnected(addon != nullptr);
    if (gdi::Live().total() != before.total()) Fail("a redraw left GDI objects alive");
}

void State::PlayPilot(const Action& x)
{
    const int d = static_cast<int>(displays.size());
    switch (x.op) {
    case Op::Key: {
        if (d == 0) break;
        const uint32_t key = KEYS[x.b % (sizeof KEYS / sizeof KEYS[0])];
        const bool consumed = host::PressKey(displays[x.a % d], key);
        const KeyAnswer expected = world->Key(key);
        CheckKeyAnswer(consumed, expected, displays[x.a % d]);
        break;
    }
    case Op::Button: {
        if (d == 0) break;
        const int button = x.b % 8 - 1;
        const int event = BUTTON_EVENTS[x.c % (sizeof BUTTON_EVENTS / sizeof BUTTON_EVENTS[0])];
        const bool consumed = host::PressButton(displays[x.a % d], button, event);
        CheckKeyAnswer(consumed, world->Button(button, event), displays[x.a % d]);
        break;
    }
    case Op::Confirm: PlayConfirm(x); break;
    case Op::Cancel:
        host::CancelInputBox();
        world->Cancel();
        break;
    case Op::PilotLevel: {
        const int n = VesselCount();
        if (n == 0) break;
        Tracked& t = tracked[x.a % n];
        std::vector<double>& levels = x.b % 2 == 0 ? t.main : t.hover;
        if (levels.empty()) break;
        const int k = (x.c / 4) % static_cast<int>(levels.size());
        static const double pilotLevels[] = {0.0, 0.3, 1.0, 1e-300};
        levels[k] = pilotLevels[x.c % 4];
        (x.b % 2 == 0 ? t.mainByModule : t.hoverByModule)[k] = false;
        host::SetThrusterLevelAsPilot(t.vessel, x.b % 2 == 0 ? THGROUP_MAIN : THGROUP_HOVER, k, levels[k]);
        break;
    }
    default: break;
    }
}

void State::CheckKeyAnswer(bool consumed, const KeyAnswer& expected, host::Display* display)
{
    if (consumed != expected.consumed) Fail(std::string("a key was ") + (consumed ? "" : "not ") + "consumed against the model");
    const bool redraw = host::TakeRedrawRequest(display);
    if (redraw != expected.redraw) Fail(std::string("a key ") + (redraw ? "asked" : "did not ask") + " for a redraw against the model");
}

void State::PlayConfirm(const Action& x)
{
    const std::vector<std::string>& texts = x.b % 2 == 0 ? ValueTexts() : EventsNames();
    const std::string& text = texts[x.a % texts.size()];
    // Read before the confirm, which may close the box. Without a box the answer must be false,
    // and the model is not asked.
    const bool open = host::InputBoxOpen();
    const bool answer = host::ConfirmInputBox(text);
    if (!open) {
        if (answer) Fail("a confirm without a box was answered true");
        return;
    }
    const bool expected = world->Confirm(text, files);
    if (answer != expected) Fail("the entry \"" + text + "\" was " + (answer ? "taken" : "refused") + " against the model");
}

void State::PlaySteps(const Action& x)
{
    double dt = STEPS[STEP_PICK[x.a % (sizeof STEP_PICK / sizeof STEP_PICK[0])]];
    if (x.op == Op::StepToBoundary) {
        const double target = BoundaryTarget(x);
        const double now = host::SimTime();
        if (target > now && isfinite(target)) host::SetSimTime(target);
        dt = 0.0;
    }
    // The host's step calls the module's opcPreStep at the step's start, as the model sees it here.
    world->Step();
    host::Step(dt);
}

// The host's sessions. A quicksave writes the scenario and changes nothing. At the end of a session the
// host saves "Current state" (the vessels first, with their thruster levels, then the module's block),
// frees every display and vessel, and the module forgets the session. A resume makes the saved vessels
// again in their order, with their saved levels (a burn saved comes back firing), hands the module its
// block, and the host's clock starts again at 0; a restart is the scenario's start again, no block.
// Either way the host reopens the cockpit's displays or not.
void State::PlaySessions(const Action& x)
{
    if (x.op == Op::Save) {
        const std::string text = host::QuickSave();
        CheckBlock(text, world->Save());
        ++covered.quickSaves;
        return;
    }
    const std::vector<Tracked> saved = tracked;   // written before the module's block
    std::vector<std::pair<uint32_t, uint32_t>> sizes;
    for (host::Display* display : displays) sizes.emplace_back(host::DisplayWidth(display), host::DisplayHeight(display));
    const std::vector<SavedVessel> block = world->Save();
    const std::string text = host::EndSession();
    world->EndSession();
    ++sessionEnds;
    displays.clear();
    tracked.clear();
    CheckBlock(text, block);
    if (x.op == Op::Resume) {
        std::string error;
        if (!host::ResumeSession(text, &error)) return Fail("the host did not resume its own save: " + error);
        if (host::VesselCount() != static_cast<int>(saved.size())) return Fail("the resume made another number of vessels");
        for (int k = 0; k < host::VesselCount(); ++k) {
            Tracked t = saved[static_cast<size_t>(k)];
            t.vessel = host::VesselAt(k);
            if (host::ThrusterCount(t.vessel, THGROUP_MAIN) != static_cast<int>(t.main.size()) ||
                host::ThrusterCount(t.vessel, THGROUP_HOVER) != static_cast<int>(t.hover.size())) {
                return Fail("the resume made vessel " + std::to_string(k) + " with other thrusters");
            }
            tracked.push_back(t);
        }
        world->Resume(block);
        ++covered.resumes;
        CheckResumed(block);
    } else {
        StartScenario();
        ++covered.restarts;
        CheckRestarted();
    }
    if (x.b % 2 == 0 && modeId >= 0) {
        for (const auto& size : sizes) Open(size.first, size.second, host::Focus());
    }
}

// A time on or just beside one of the thresholds of a slot (or of the blink), so that steps land
// exactly on a boundary as well as on both sides of it.
double State::BoundaryTarget(const Action& x) const
{
    // The thresholds come from the module's own tables, and the slot need not hold a vessel.
    const int slot = x.a % MAX_VESSELS;
    const SequenceSlot& s = sequenceSlots[slot];
    const AnnunciatorSlot& l = annunciatorSlots[slot];
    double target = 0.0;
    switch (x.b % 5) {
    case 0: target = s.ignitionTime; break;
    case 1: target = s.burnEndTime; break;
    case 2: target = l.abortStamp + 6.0; break;
    case 3: target = lastBlinkToggle + 1.0; break;
    default: target = s.ignitionTime - 2.0; break;
    }
    // Below, on or above the threshold by one representable double: x.c = 5 gives 5 % 3 - 1 = 1,
    // the next value up.
    const int side = x.c % 3 - 1;
    if (side < 0) return nextafter(target, -INFINITY);
    if (side > 0) return nextafter(target, INFINITY);
    return target;
}

void State::Play(const Action& x)
{
    switch (x.op) {
    case Op::AddVessel: case Op::InsertVessel: case Op::RemoveVessel: case Op::MoveVessel:
    case Op::ReplaceVessel: case Op::AddMany: case Op::RemoveAll: case Op::Focus:
        PlayVessels(x);
        break;
    case Op::OpenDisplay: case Op::CloseDisplay: case Op::Redraw: PlayDisplays(x); break;
    case Op::Step: case Op::StepToBoundary: PlaySteps(x); break;
    case Op::Save: case Op::Resume: case Op::Restart: PlaySessions(x); break;
    default: PlayPilot(x); break;
    }
}

std::string Harness::Run(const std::vector<Action>& actions, size_t* failedAt)
{
    State& s = *state_;
    s.Begin();
    for (size_t i = 0; i < actions.size() && s.failure.empty(); ++i) {
        s.Play(actions[i]);
        s.CheckAll();
        if (!s.failure.empty()) {
            if (failedAt != nullptr) *failedAt = i;
            std::ostringstream out;
            out << "after action " << i << " (" << Describe(actions[i]) << "): " << s.failure;
            s.failure = out.str();
        }
    }
    if (s.failure.empty() && failedAt != nullptr) *failedAt = actions.size();
    std::string result = s.failure;
    const Coverage sessions = s.covered;
    s.covered = s.world->Covered();
    s.covered.quickSaves = sessions.quickSaves;
    s.covered.resumes = sessions.resumes;
    s.covered.restarts = sessions.restarts;
    s.End();
    return result;
}

Coverage Harness::Covered() const { return state_->covered; }

void State::End()
{
    for (host::Display* display : displays) host::CloseDisplay(display);
    displays.clear();
    host::CancelInputBox();
    host::EndSession();
    host::UnloadModule(module);
    module = nullptr;
    opcDLLExit(nullptr);
    host::SetEventHook(nullptr);
}

}  // namespace model
