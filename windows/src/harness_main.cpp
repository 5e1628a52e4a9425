// The Windows harness's driver (rider_harness.dll), run by orbiter.exe, the host's face in the host's
// own C++ ABI: `orbiter.exe RiderMFD.dll OUTPUT-FOLDER`. Through the host stand-in (rider_host.dll)
// it uses the module as the real host does and checks, each on a fresh load:
//   - the lifecycle: LoadLibrary (the DLL's entry hands InitLib its own handle, and InitLib runs
//     opcDLLInit, which registers the mode, inside the attach), GetModuleVersion 60425; FreeLibrary
//     unregisters the mode and unloads the DLL;
//   - a display: opened with message 4 and then 1, the MFD layout as the host reads it, the virtual
//     calls by slot (Update, ConsumeKeyBuffered, ConsumeButton, ButtonLabel, ButtonMenu read at the
//     packed stride), InvalidateDisplay, and deletion through slot 0;
//   - a countdown and a burn, watching every thruster level at each step;
//   - the host's sessions, as the host stand-in runs them (it looks the DLL's optional callbacks up by
//     name): two sessions of the same scenario, the second's vessel at the first's name address, in
//     which the first's countdown does not ignite; a vessel deleted mid-burn (nothing cut) and one made
//     at its address (it inherits nothing); a burn saved and resumed mid-way, cut at its planned end
//     with no display opened;
//   - the host's dynamic_cast<MFD2*> on the display object (made by the face in the host's ABI): the
//     word before the display class's vtable points at its RTTI locator inside the DLL, and the cast
//     gives null without a fault;
//   - the sound add-ons' lookup (the probes OrbiterSound.dll and XRSound.dll beside it): neither is
//     loaded by the client, OrbiterSound comes first, and a countdown that is stopped, resumed and
//     aborted asks XRSound, loaded alone, for the same cues at the same steps on the same channels as
//     OrbiterSound;
//   - figures as long as the page's print buffer and longer, cut as on Linux;
// then draws every page state at each size with the real GDI into a 32-bit top-down DIB section and
// writes OUTPUT-FOLDER/<state>_<w>x<h>.ppm and .boxes (the TextOutA boxes), and last the GDI probes as
// OUTPUT-FOLDER/<probe>.ppm and .boxes. Prints "check <what>: passed" or "FAILED" for each check;
// the exit status is 1 on any failure.
#include "gdi_probes.h"
#include "harness/face_record.h"
#include "harness/sound_probe_log.h"
#include "host/sound_client.h"
#include "host/xrsound_engine.h"
#include "key_codes.h"
#include "page_files.h"
#include "page_states.h"
#include "text_box_recorder.h"
#include "vessel_desc.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using page_states::StartRun;
using page_states::StepAt;
using page_states::Type;

// ---- canvases ------------------------------------------------------------------------------------------

struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    const uint32_t* bits = nullptr;   // 0x00RRGGBB (blue, green, red, unused bytes), top row first
};

bool OpenCanvas(page_states::PageSize size, Canvas* canvas)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(size.width);
    info.bmiHeader.biHeight = -static_cast<LONG>(size.height);   // negative: top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    canvas->dc = CreateCompatibleDC(nullptr);
    canvas->bitmap = CreateDIBSection(canvas->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!canvas->dc || !canvas->bitmap || !bits) return false;
    canvas->previous = SelectObject(canvas->dc, canvas->bitmap);
    canvas->bits = static_cast<const uint32_t*>(bits);
    return true;
}

void CloseCanvas(Canvas* canvas)
{
    if (canvas->dc && canvas->previous) SelectObject(canvas->dc, canvas->previous);
    if (canvas->bitmap) DeleteObject(canvas->bitmap);
    if (canvas->dc) DeleteDC(canvas->dc);
    *canvas = Canvas{};
}

page_files::PageImage ImageOf(const Canvas& canvas, page_states::PageSize size)
{
    GdiFlush();
    page_files::PageImage image;
    image.width = static_cast<int>(size.width);
    image.height = static_cast<int>(size.height);
    const size_t count = static_cast<size_t>(size.width) * size.height;
    image.pixels.assign(canvas.bits, canvas.bits + count);
    for (uint32_t& p : image.pixels) p &= 0xFFFFFF;
    return image;
}

std::vector<page_files::Box> BoxesOf(const std::vector<TextBox>& recorded)
{
    std::vector<page_files::Box> boxes;
    for (const TextBox& t : recorded) boxes.push_back({t.x, t.y, t.width, t.height, t.inkLeft, t.inkRight, t.text});
    return boxes;
}

// ---- checks --------------------------------------------------------------------------------------------

const FaceRecord* face = nullptr;
int checksPassed = 0;
int checksFailed = 0;

bool Expect(bool holds, const char* what)
{
    if (!holds) fprintf(stderr, "harness: does not hold: %s\n", what);
    return holds;
}

void Report(const char* check, bool ok)
{
    printf("check %s: %s\n", check, ok ? "passed" : "FAILED");
    fflush(stdout);
    ++(ok ? checksPassed : checksFailed);
}

std::string FileName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A fresh world with the module loaded; null with a message when it does not load.
host::Module* Load(const std::string& moduleFile)
{
    host::Reset();
    std::string error;
    host::Module* module = host::LoadModule(moduleFile, &error);
    if (!module) fprintf(stderr, "harness: %s\n", error.c_str());
    return module;
}

void Unload(host::Module* module)
{
    host::UnloadModule(module);
    host::Reset();
}

constexpr uint32_t WIDTH = 240, HEIGHT = 200;
constexpr bool BITS32 = sizeof(void*) == 4;

using rider_test::Ship;

// The module's life as the host sees it: DllMain hands InitLib the DLL's own handle, InitLib calls
// opcDLLInit, which registers the mode, FreeLibrary detaches the DLL (opcDLLExit unregisters the mode)
// and unloads it.
bool CheckLifecycle(const std::string& moduleFile)
{
    host::Module* module = Load(moduleFile);
    if (!module) return false;
    const HMODULE loaded = GetModuleHandleA(FileName(moduleFile).c_str());
    bool ok = Expect(loaded != nullptr && host::InitLibHandle() == reinterpret_cast<HINSTANCE>(loaded),
                     "InitLib was given the DLL's handle");
    ok = Expect(face->registrationsInInitLib == 1, "InitLib ran opcDLLInit, which registered the mode, in the attach") && ok;
    ok = Expect(host::ModuleVersion(module) == 60425, "GetModuleVersion is 60425 (YYMMDD of Apr 25 2006)") && ok;
    bool registered = false;
    for (const host::ModeInfo& mode : host::Modes()) registered = registered || (mode.name == "Rider MFD" && mode.key == 20);
    ok = Expect(registered, "the mode \"Rider MFD\" is registered with key 20") && ok;
    Unload(module);
    ok = Expect(host::FindMode("Rider MFD") < 0, "the mode is unregistered at unload") && ok;
    ok = Expect(GetModuleHandleA(FileName(moduleFile).c_str()) == nullptr, "the DLL is unloaded") && ok;
    return ok;
}

// A field of the display object at a byte offset, read as the host's code reads it.
template <typename Field>
Field At(const void* object, size_t offset)
{
    Field value;
    memcpy(&value, static_cast<const char*>(object) + offset, sizeof value);
    return value;
}

const char* const LABELS[] = {"R/S", "Nxt", "Prv", "Set", "Inp", "Snd"};
const char* const MENU_LINES[] = {"Run(CountDown)/Stop(Setup)", "Cursor to Next", "Cursor to Previous",
                                  "Select/Unselect", "Input Value", "Load Sound Events"};
const char MENU_KEYS[] = {'S', '+', '-', '/', 'L', 'E'};
constexpr int BUTTONS = 6;

bool SameText(const char* a, const char* b) { return a != nullptr && b != nullptr && strcmp(a, b) == 0; }

bool CheckMenu(host::Display* display)
{
    const MFDBUTTONMENU* menu = nullptr;
    bool ok = Expect(host::ButtonMenu(display, &menu) == BUTTONS && menu != nullptr, "ButtonMenu gives 6 entries");
    ok = Expect(face->menuCount == BUTTONS && face->menuStride == (BITS32 ? 9u : 17u),
                "the face read the menu at the host's packed stride (9 or 17 bytes)") && ok;
    for (int k = 0; ok && k < BUTTONS; ++k) {
        const FaceMenuLine& line = face->menu[k];
        ok = Expect(SameText(line.line1, MENU_LINES[k]) && line.line2 == nullptr && line.selchar == MENU_KEYS[k],
                    "each menu entry, read at the packed stride, is the button's") && ok;
        ok = Expect(line.line1 == menu[k].line1 && line.line2 == menu[k].line2 && line.selchar == menu[k].selchar,
                    "the host stand-in reads the same entries") && ok;
    }
    return ok;
}

// One display through the host's calls, as the real host makes them.
bool CheckDisplay(const std::string& moduleFile)
{
    host::Module* module = Load(moduleFile);
    if (!module) return false;
    host::Vessel* ship = host::AddVessel(Ship());
    const long constructed = face->constructed;
    host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), WIDTH, HEIGHT);
    MFD* object = host::DisplayObject(display);
    bool ok = Expect(display != nullptr && object != nullptr, "a display opens");
    if (!ok) {
        Unload(module);
        return false;
    }
    ok = Expect(face->messageCount == 2 && face->messages[0] == OAPI_MSG_MFD_OPENEDEX && face->results[0] == nullptr &&
                    face->messages[1] == OAPI_MSG_MFD_OPENED && face->results[1] == object,
                "opened with message 4 (no object) and then message 1 (the object)") && ok;
    ok = Expect(face->constructed == constructed + 1, "the MFD base was constructed once") && ok;
    ok = Expect(face->mfdSize == (BITS32 ? 28u : 40u), "sizeof(MFD) is 28 or 40") && ok;
    // The base's fields where the host has them: W, H, cw, ch, pV and the host's record.
    const size_t word = BITS32 ? 4 : 8;
    ok = Expect(At<DWORD>(object, word) == WIDTH && At<DWORD>(object, word + 4) == HEIGHT, "W and H at 4, 8 or 8, 12") && ok;
    ok = Expect(At<DWORD>(object, word + 8) == host::CellWidth(display) &&
                    At<DWORD>(object, word + 12) == host::CellHeight(display) && host::CellWidth(display) > 0,
                "cw and ch at 12, 16 or 16, 20, set after the procedure returned") && ok;
    ok = Expect(At<VESSEL*>(object, BITS32 ? 20 : 24) == host::InterfaceOf(ship), "pV at 20 or 24") && ok;
    ok = Expect(At<void*>(object, BITS32 ? 24 : 32) == static_cast<void*>(display), "the host's record at 24 or 32") && ok;

    Canvas canvas;
    ok = Expect(OpenCanvas({WIDTH, HEIGHT}, &canvas), "a DIB section") && ok;
    if (canvas.dc) {
        host::Redraw(display, canvas.dc);   // slot 1
        const page_files::PageImage image = ImageOf(canvas, {WIDTH, HEIGHT});
        long lit = 0;
        for (uint32_t p : image.pixels) lit += p != 0;
        ok = Expect(lit > 0, "Update drew the page") && ok;
    }
    CloseCanvas(&canvas);

    for (int k = 0; k < BUTTONS; ++k)
        ok = Expect(SameText(host::ButtonLabel(display, k), LABELS[k]), "ButtonLabel gives each button's label") && ok;
    ok = Expect(host::ButtonLabel(display, BUTTONS) == nullptr, "ButtonLabel gives none past the last button") && ok;
    ok = CheckMenu(display) && ok;

    ok = Expect(host::PressKey(display, keys::NEXT) && !host::PressKey(display, keys::MODE),
                "ConsumeKeyBuffered takes the page's keys only") && ok;
    ok = Expect(host::PressButton(display, 1, PANEL_MOUSE_LBDOWN) && !host::PressButton(display, 1, PANEL_MOUSE_LBUP),
                "ConsumeButton acts on a press, not on a release") && ok;
    host::TakeRedrawRequest(display);
    host::PressKey(display, keys::RUN_STOP);
    ok = Expect(host::TakeRedrawRequest(display), "R/S asks for a redraw through InvalidateDisplay") && ok;
    host::PressKey(display, keys::RUN_STOP);

    const long deleted = face->deleted, destroyed = face->destroyed;
    host::CloseDisplay(display);
    ok = Expect(face->deleted == deleted + 1 && face->destroyed == destroyed + 1 && face->lastDestroyed == object,
                "deleted through slot 0: the base destructor ran once, for the object") && ok;
    Unload(module);
    return ok;
}

// Coast 10 s, burn 5 s, main 80 %, started at 100 s, stepped every 0.5 s: before 110 s no thruster
// fires; from the step at 110 s every main thruster stands at 0.8; from the step at 115 s every
// thruster is at zero again. The hover group is not enabled and never fires.
bool CheckCountdownAndBurn(const std::string& moduleFile)
{
    host::Module* module = Load(moduleFile);
    if (!module) return false;
    host::Vessel* ship = host::AddVessel(Ship());
    host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), WIDTH, HEIGHT);
    Canvas canvas;
    bool ok = Expect(display != nullptr && OpenCanvas({WIDTH, HEIGHT}, &canvas), "a display and a DIB section");
    if (!ok) {
        CloseCanvas(&canvas);
        Unload(module);
        return false;
    }
    host::Redraw(display, canvas.dc);   // the first draw initialises the module's tables
    std::vector<host::HostEvent> sets;
    host::SetEventHook([&](const host::HostEvent& e) {
        if (e.kind == host::HostEvent::ThrusterSetByModule) sets.push_back(e);
    });
    StartRun(display);

    bool levelsRight = true;
    for (double t = 100.5; t <= 117.0; t += 0.5) {
        StepAt(t);
        host::Redraw(display, canvas.dc);
        const double main = t >= 110.0 && t < 115.0 ? 0.8 : 0.0;
        for (int k = 0; k < host::ThrusterCount(ship, THGROUP_MAIN); ++k)
            levelsRight = levelsRight && std::fabs(host::ThrusterLevel(ship, THGROUP_MAIN, k) - main) < 1e-12;
        for (int k = 0; k < host::ThrusterCount(ship, THGROUP_HOVER); ++k)
            levelsRight = levelsRight && host::ThrusterLevel(ship, THGROUP_HOVER, k) == 0.0;
        if (!levelsRight) {
            fprintf(stderr, "harness: thruster levels wrong at %.1f s\n", t);
            break;
        }
    }
    ok = Expect(levelsRight, "main thrusters at 0.8 from 110 s to before 115 s, at 0 otherwise; hover at 0") && ok;
    int ignitions = 0, cutOffs = 0;
    bool timesRight = true;
    for (const host::HostEvent& e : sets) {
        if (e.level > 0.0) {
            ++ignitions;
            timesRight = timesRight && e.time == 110.0 && e.group == THGROUP_MAIN && std::fabs(e.level - 0.8) < 1e-12;
        } else {
            cutOffs += e.group == THGROUP_MAIN;
            timesRight = timesRight && e.time == 115.0;
        }
    }
    ok = Expect(ignitions == 2 && cutOffs == 2 && timesRight,
                "the module set each main thruster to 0.8 at 110 s and to 0 at 115 s, nothing else") && ok;
    host::SetEventHook(nullptr);
    CloseCanvas(&canvas);
    Unload(module);
    return ok;
}

// ---- sessions ------------------------------------------------------------------------------------------

// The module's five optional callbacks, which the host looks up by name and calls only when present:
// the host stand-in's loader looks them up with GetProcAddress.
const char* const SESSION_CALLBACKS[] = {"opcOpenRenderViewport", "opcCloseRenderViewport", "opcDeleteVessel",
                                         "opcSaveState", "opcLoadState"};

// What the module set on thrusters while the object lives.
class ThrusterSets {
public:
    ThrusterSets()
    {
        host::SetEventHook([this](const host::HostEvent& e) {
            if (e.kind == host::HostEvent::ThrusterSetByModule) sets.push_back(e);
        });
    }
    ~ThrusterSets() { host::SetEventHook(nullptr); }
    ThrusterSets(const ThrusterSets&) = delete;
    ThrusterSets& operator=(const ThrusterSets&) = delete;
    std::vector<host::HostEvent> sets;
};

bool Lit(host::Vessel* vessel)
{
    for (int group : {THGROUP_MAIN, THGROUP_RETRO, THGROUP_HOVER})
        for (int k = 0; k < host::ThrusterCount(vessel, group); ++k)
            if (host::ThrusterLevel(vessel, group, k) != 0.0) return true;
    return false;
}

bool MainAt(host::Vessel* vessel, double level)
{
    bool at = host::ThrusterCount(vessel, THGROUP_MAIN) > 0;
    for (int k = 0; k < host::ThrusterCount(vessel, THGROUP_MAIN); ++k)
        at = at && std::fabs(host::ThrusterLevel(vessel, THGROUP_MAIN, k) - level) < 1e-12;
    return at;
}

// The session's steps of SESSION_STEP until its clock reads t. With dark set, false (and the step's
// time reported) as soon as any vessel is lit after a step.
constexpr double SESSION_STEP = 0.25;

bool StepTo(double t, bool dark = false)
{
    while (host::SimTime() < t - 1e-9) {
        const double at = host::SimTime();
        host::Step(SESSION_STEP);
        for (int i = 0; dark && i < host::VesselCount(); ++i) {
            if (Lit(host::VesselAt(i))) {
                fprintf(stderr, "harness: %s lit at the step at %.2f s\n", host::NameOf(host::VesselAt(i)), at);
                return false;
            }
        }
    }
    return true;
}

// Coast 10 s, burn 5 s, main 80 %, then R/S: T-0 10 s after the key.
void EnterRun(host::Display* display)
{
    Type(display, "10");
    host::PressKey(display, keys::NEXT);
    Type(display, "5");
    host::PressKey(display, keys::NEXT);
    Type(display, "80");
    host::PressKey(display, keys::RUN_STOP);
}

// The lines of the module's block in a saved scenario (BEGIN_RiderMFD to END, blanks at both ends
// dropped), and whether there is one.
std::vector<std::string> ModuleBlockOf(const std::string& saved, bool* found)
{
    std::vector<std::string> lines;
    *found = false;
    bool inside = false;
    size_t at = 0;
    while (at < saved.size()) {
        size_t end = saved.find('\n', at);
        if (end == std::string::npos) end = saved.size();
        std::string line = saved.substr(at, end - at);
        at = end + 1;
        const size_t first = line.find_first_not_of(" \t\r");
        const size_t last = line.find_last_not_of(" \t\r");
        line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
        if (!inside) {
            inside = *found = line == "BEGIN_RiderMFD";
        } else if (line == "END") {
            break;
        } else {
            lines.push_back(line);
        }
    }
    return lines;
}

// The block holds the version first and then exactly the vessel lines that start with each of prefixes.
bool BlockHolds(const std::string& saved, const std::vector<std::string>& prefixes)
{
    bool found = false;
    const std::vector<std::string> lines = ModuleBlockOf(saved, &found);
    bool holds = found && !lines.empty() && lines[0] == "VERSION 1" && lines.size() == prefixes.size() + 1;
    for (size_t k = 0; holds && k < prefixes.size(); ++k) holds = lines[k + 1].rfind(prefixes[k], 0) == 0;
    if (!holds) {
        fprintf(stderr, "harness: the module's block%s:\n", found ? "" : " is missing");
        for (const std::string& line : lines) fprintf(stderr, "harness:   %s\n", line.c_str());
    }
    return holds;
}

// Two sessions of the same scenario: the second's vessel gets the first's name address (the host's
// heap hands the freed blocks out again), and a countdown the first session ended in does not go on in
// the second, whose clock starts again at 0.
bool CheckTwoSessions(const std::string& moduleFile)
{
    host::Module* module = Load(moduleFile);
    if (!module) return false;
    HMODULE dll = GetModuleHandleA(FileName(moduleFile).c_str());
    bool ok = true;
    for (const char* name : SESSION_CALLBACKS)
        ok = Expect(dll != nullptr && GetProcAddress(dll, name) != nullptr, "each session callback is found") && ok;
    const host::Scenario scenario = host::ScenarioOf({Ship("Rider-1"), Ship("Rider-2")});
    if (!Expect(host::StartSession(scenario), "a session starts")) {
        Unload(module);
        return false;
    }
    const char* name = host::NameOf(host::VesselAt(0));
    VESSEL* vessel = host::InterfaceOf(host::VesselAt(0));
    host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), WIDTH, HEIGHT);
    Canvas canvas;
    const bool opened = display != nullptr && OpenCanvas({WIDTH, HEIGHT}, &canvas);
    ok = Expect(opened, "a display and a DIB section") && ok;
    if (opened) {
        host::Redraw(display, canvas.dc);
        StepTo(1.0);
        EnterRun(display);   // T-0 at 11 s, the burn's end at 16 s
        ok = Expect(StepTo(6.0, true), "no engine lit before T-0") && ok;
    }
    const std::string first = host::EndSession();
    ok = Expect(BlockHolds(first, {"VESSEL name=Rider-1 state=countdown coast=5 "}),
                "the first session ended 5 s before T-0 (its save says so)") && ok;

    ok = Expect(host::StartSession(scenario), "the same scenario starts again") && ok;
    ok = Expect(host::NameOf(host::VesselAt(0)) == name && host::InterfaceOf(host::VesselAt(0)) == vessel,
                "the second session's Rider-1 has the first's name address and interface") && ok;
    ThrusterSets sets;
    ok = Expect(StepTo(30.0, true), "no engine lit in the second session to 30 s, past the old T-0 and burn end") && ok;
    ok = Expect(BlockHolds(host::QuickSave(), {}), "its save names no vessel: Rider-1 has the defaults") && ok;
    host::Display* again = host::OpenDisplay(host::FindMode("Rider MFD"), WIDTH, HEIGHT);
    if (again != nullptr && canvas.dc != nullptr) host::Redraw(again, canvas.dc);
    ok = Expect(again != nullptr && StepTo(40.0, true), "nor once a display of the mode is opened and drawn") && ok;
    ok = Expect(sets.sets.empty(), "the module set no thruster in the second session") && ok;
    host::EndSession();
    CloseCanvas(&canvas);
    Unload(module);
    return ok;
}

// A vessel deleted mid-burn is not cut (it is going), and a vessel made after the deletion at its
// address inherits nothing: no engine lit, no thruster set, nothing to save.
bool CheckDeletion(const std::string& moduleFile)
{
    host::Module* module = Load(moduleFile);
    if (!module) return false;
    if (!Expect(host::StartSession(host::ScenarioOf({Ship("Rider-1"), Ship("Rider-2")})), "a session starts")) {
        Unload(module);
        return false;
    }
    host::Vessel* doomed = host::VesselAt(1);
    const char* name = host::NameOf(doomed);
    VESSEL* vessel = host::InterfaceOf(doomed);
    host::SetFocus(doomed);   // the page is the focus vessel's
    host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), WIDTH, HEIGHT);
    Canvas canvas;
    const bool opened = display != nullptr && OpenCanvas({WIDTH, HEIGHT}, &canvas);
    bool ok = Expect(opened, "a display and a DIB section");
    if (opened) {
        host::Redraw(display, canvas.dc);
        StepTo(1.0);
        EnterRun(display);   // T-0 at 11 s, the burn's end at 16 s
        StepTo(13.0);
        ok = Expect(MainAt(doomed, 0.8), "Rider-2 burns at 13 s") && ok;
        // The focus moves to Rider-1 before Rider-2 goes; a focus change closes the displays.
        host::CloseDisplay(display);
        host::SetFocus(host::VesselAt(0));
    }
    CloseCanvas(&canvas);
    ThrusterSets sets;
    host::RemoveVessel(1);
    ok = Expect(sets.sets.empty(), "nothing was cut on the vessel being deleted") && ok;
    host::Vessel* newcomer = host::AddVessel(Ship("Rider-3"));
    ok = Expect(host::NameOf(newcomer) == name && host::InterfaceOf(newcomer) == vessel,
                "the vessel made next has the deleted one's name address and interface") && ok;
    ok = Expect(StepTo(30.0, true), "no engine lit up to 30 s, past the deleted vessel's burn end") && ok;
    ok = Expect(sets.sets.empty(), "the module set no thruster after the deletion") && ok;
    ok = Expect(BlockHolds(host::QuickSave(), {}), "the save names no vessel: the newcomer has the defaults") && ok;
    host::EndSession();
    Unload(module);
    return ok;
}

// A burn saved and resumed mid-way (the host ends the session, saving it, and resumes the save with
// the engines firing at the saved levels): the resumed run cuts the main thrusters at the burn's
// planned end, counted from the resumed session's first step, with no display opened in it.
bool CheckResumedBurn(const std::string& moduleFile)
{
    host::Module* module = Load(moduleFile);
    if (!module) return false;
    if (!Expect(host::StartSession(host::ScenarioOf({Ship("Rider-1")})), "a session starts")) {
        Unload(module);
        return false;
    }
    host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), WIDTH, HEIGHT);
    Canvas canvas;
    const bool opened = display != nullptr && OpenCanvas({WIDTH, HEIGHT}, &canvas);
    bool ok = Expect(opened, "a display and a DIB section");
    if (opened) {
        host::Redraw(display, canvas.dc);
        StepTo(1.0);
        EnterRun(display);   // T-0 at 11 s, the burn's end at 16 s
        StepTo(13.25);
        ok = Expect(MainAt(host::VesselAt(0), 0.8), "the burn runs at 13.25 s") && ok;
    }
    CloseCanvas(&canvas);
    const std::string saved = host::EndSession();
    ok = Expect(BlockHolds(saved, {"VESSEL name=Rider-1 state=burn "}) && saved.find(" burn=2.75 ") != std::string::npos,
                "the save holds the burn with 2.75 s left") && ok;
    const long constructed = face->constructed;
    std::string error;
    ok = Expect(host::ResumeSession(saved, &error), "the save resumes") && ok;
    if (!error.empty()) fprintf(stderr, "harness: %s\n", error.c_str());
    host::Vessel* ship = host::VesselAt(0);
    ok = Expect(ship != nullptr && host::SimTime() == 0.0 && MainAt(ship, 0.8),
                "the resumed session starts at 0 s with the main thrusters firing at 0.8") && ok;
    ThrusterSets sets;
    bool levelsRight = ship != nullptr;
    while (levelsRight && host::SimTime() < 6.0) {
        const double at = host::SimTime();
        host::Step(SESSION_STEP);
        levelsRight = at < 2.75 ? MainAt(ship, 0.8) : !Lit(ship);
        if (!levelsRight) fprintf(stderr, "harness: thruster levels wrong after the step at %.2f s\n", at);
    }
    ok = Expect(levelsRight, "main at 0.8 after each step before 2.75 s, all at 0 from the one at 2.75 s") && ok;
    // The cut-off sets both of the module's groups to 0.
    int mainCuts = 0;
    bool cutsRight = true;
    for (const host::HostEvent& e : sets.sets) {
        mainCuts += e.group == THGROUP_MAIN;
        cutsRight = cutsRight && e.vessel == ship && e.level == 0.0 && e.time == 2.75;
    }
    cutsRight = cutsRight && mainCuts == 2;
    for (const host::HostEvent& e : sets.sets) {
        if (!cutsRight)
            fprintf(stderr, "harness: set at %.17g s: group %d thruster %d to %g\n", e.time, e.group, e.index, e.level);
    }
    ok = Expect(cutsRight, "the module set each main thruster to 0 at 2.75 s (a cut-off), nothing else") && ok;
    ok = Expect(face->constructed == constructed, "no display was opened in the resumed session") && ok;
    host::EndSession();
    Unload(module);
    return ok;
}

void RecordModuleText(const std::string& moduleFile);

// The page's figures as long as its print buffer (PRINT_BUFFER_SIZE, 252 bytes) and longer, under the
// C runtime the DLL imports: a vessel whose main group's fuel use for a 1 s burn prints as 252
// characters ("%3.1f" of 5e249: 250 digits, the point and one decimal), and one whose figure is longer
// still. Either is cut to 251 characters, as on Linux, and no text runs past the buffer's end.
bool CheckLongFigures(const std::string& moduleFile)
{
    bool ok = true;
    for (double thrust : {5e249, 5e260}) {
        host::Module* module = Load(moduleFile);
        if (!module) return false;
        RecordModuleText(moduleFile);
        host::VesselDesc desc = Ship();
        desc.groups = {{THGROUP_MAIN, 1, thrust, 1.0}};
        host::AddVessel(desc);
        host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), WIDTH, HEIGHT);
        Canvas canvas;
        const bool opened = display != nullptr && OpenCanvas({WIDTH, HEIGHT}, &canvas);
        ok = Expect(opened, "a display and a DIB section") && ok;
        if (opened) {
            host::Redraw(display, canvas.dc);
            host::PressKey(display, keys::NEXT);   // the cursor on BURN
            Type(display, "1");
            TakeTextBoxes();
            host::Redraw(display, canvas.dc);
            size_t longest = 0;
            for (const TextBox& box : TakeTextBoxes()) longest = box.text.size() > longest ? box.text.size() : longest;
            if (longest != 251) fprintf(stderr, "harness: thrust %g N: the longest text has %zu characters\n", thrust, longest);
            ok = Expect(longest == 251, "a figure of 252 characters or more is cut to 251") && ok;
        }
        CloseCanvas(&canvas);
        Unload(module);
    }
    return ok;
}

typedef int (*ProbeCallsFunction)(int op);

// Calls of the add-on probe's connect function, or -1 when the probe is not loaded.
int AddonConnects()
{
    HMODULE addon = GetModuleHandleA("OrbiterSound.dll");
    if (addon == nullptr) return -1;
    auto calls = reinterpret_cast<ProbeCallsFunction>(reinterpret_cast<void*>(GetProcAddress(addon, "ProbeCalls")));
    return calls != nullptr ? calls(0) : -1;
}

// Loads the module, opens its page and draws it once: the first draw connects to the sound add-on.
bool FirstDraw(const std::string& moduleFile)
{
    host::Module* module = Load(moduleFile);
    if (!module) return false;
    host::AddVessel(Ship());
    Canvas canvas;
    host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), WIDTH, HEIGHT);
    const bool drawn = display != nullptr && OpenCanvas({WIDTH, HEIGHT}, &canvas);
    if (drawn) host::Redraw(display, canvas.dc);
    CloseCanvas(&canvas);
    Unload(module);
    return Expect(drawn, "the page draws");
}

// The client finds an add-on only when the host has loaded it, and never loads one itself.
bool CheckSoundAddonLookup(const std::string& moduleFile)
{
    bool ok = FirstDraw(moduleFile);
    ok = Expect(GetModuleHandleA("OrbiterSound.dll") == nullptr && GetModuleHandleA(XRSOUND_WINDOWS_FILE) == nullptr,
                "without the add-ons, the client loads neither") && ok;
    std::string error;
    if (!host::LoadSoundAddon("OrbiterSound.dll", &error)) {
        fprintf(stderr, "harness: %s\n", error.c_str());
        return false;
    }
    ok = FirstDraw(moduleFile) && ok;
    ok = Expect(AddonConnects() == 1, "with the add-on loaded, the first draw connects once") && ok;
    host::UnloadSoundAddon();
    ok = Expect(GetModuleHandleA("OrbiterSound.dll") == nullptr, "the client keeps no reference") && ok;
    return ok;
}

// ---- the same cues through either add-on ---------------------------------------------------------------

// A probe's log, read through its exports.
struct ProbeLog {
    ProbeSoundCallCountFunction count = nullptr;
    ProbeSoundCallAtFunction at = nullptr;
    ProbeSoundResetFunction reset = nullptr;
};

template <typename Function>
Function ExportOf(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

bool OpenProbeLog(HMODULE probe, ProbeLog* log)
{
    if (probe == nullptr) return false;
    log->count = ExportOf<ProbeSoundCallCountFunction>(probe, "ProbeSoundCallCount");
    log->at = ExportOf<ProbeSoundCallAtFunction>(probe, "ProbeSoundCallAt");
    log->reset = ExportOf<ProbeSoundResetFunction>(probe, "ProbeSoundReset");
    return log->count && log->at && log->reset;
}

// The name the module connects to a sound add-on under (module/core/cue_playback.cpp).
const char MODULE_SOUND_NAME[] = "wvqpxwWkdzbEYShmyjdf";

// One thing the module asked, in OrbiterSound's terms, and the step it asked it in.
struct Cue {
    double time;        // the simulation time of the step (the first draw's for the connect)
    int op;             // ProbeSoundOp
    int channel;        // the slot
    int loop;           // play: 0 or 1
    int volume;         // play: 0 to 255
    std::string text;   // connect: the name; load: the file
};

bool SameCue(const Cue& a, const Cue& b)
{
    return a.time == b.time && a.op == b.op && a.channel == b.channel && a.loop == b.loop && a.volume == b.volume &&
           a.text == b.text;
}

std::string Describe(const Cue& c)
{
    static const char* const OPS[] = {"connect", "load", "play", "stop", "other"};
    char text[400];
    snprintf(text, sizeof text, "%.2f s %s channel %d loop %d volume %d \"%s\"", c.time,
             c.op >= 0 && c.op <= PROBE_OTHER ? OPS[c.op] : "?", c.channel, c.loop, c.volume, c.text.c_str());
    return text;
}

// The events the module reads at load: the T-10 to T-1 call-outs, each window 0.5 s long and 0.5 s
// apart, alternating between channels 0 and 1. A window that follows its predecessor without a step in
// between plays nothing: the steps are finer than the gaps.
std::string CountdownEvents()
{
    std::string text;
    for (int k = 10; k >= 1; --k) {
        char record[160];
        snprintf(record, sizeof record, "%sT-%d\n%d\n%.2f\nSound\\Rozez_UZA\\call%d.wav\n%d\n", k < 10 ? "\n" : "", k, k,
                 k - 0.5, k, (10 - k) % 2);
        text += record;
    }
    return text;
}

// A scratch folder that is the working folder while it lives, holding the module's default events file
// at its host path; the module files are still found beside orbiter.exe.
class EventsFolder {
public:
    EventsFolder()
    {
        char temp[MAX_PATH];
        if (GetTempPathA(sizeof temp, temp) == 0 || GetCurrentDirectoryA(sizeof previous_, previous_) == 0) return;
        folder_ = std::string(temp) + "rider-cues-" + std::to_string(GetCurrentProcessId());
        const std::string sound = folder_ + "\\Sound", cues = sound + "\\Rozez_UZA";
        CreateDirectoryA(folder_.c_str(), nullptr);
        CreateDirectoryA(sound.c_str(), nullptr);
        CreateDirectoryA(cues.c_str(), nullptr);
        file_ = cues + "\\SoundEvents.txt";
        FILE* f = fopen(file_.c_str(), "wb");
        if (f == nullptr) return;
        const std::string text = CountdownEvents();
        ok_ = fwrite(text.data(), 1, text.size(), f) == text.size();
        ok_ = fclose(f) == 0 && ok_ && SetCurrentDirectoryA(folder_.c_str());
    }
    ~EventsFolder()
    {
        SetCurrentDirectoryA(previous_);
        DeleteFileA(file_.c_str());
        RemoveDirectoryA((folder_ + "\\Sound\\Rozez_UZA").c_str());
        RemoveDirectoryA((folder_ + "\\Sound").c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    EventsFolder(const EventsFolder&) = delete;
    EventsFolder& operator=(const EventsFolder&) = delete;
    bool ok() const { return ok_; }

private:
    char previous_[MAX_PATH] = "";
    std::string folder_, file_;
    bool ok_ = false;
};

// The probe's calls since the last look, each with the time of the step that made it.
void TakeCalls(const ProbeLog& log, int* seen, double time, std::vector<std::pair<double, ProbeSoundCall>>* calls)
{
    for (; *seen < log.count(); ++*seen) calls->push_back({time, *log.at(*seen)});
}

// The module's run with one add-on loaded (as the host has it: before the module): the first draw
// connects; a countdown of 10 s is started at 100 s, stopped at 104.75 s (in a gap between two
// call-outs: the next step stops all channels), resumed at 105.25 s (T-0 at 110.5 s, a burn of 5 s),
// aborted at 113 s (the abort sound), and stepped on to 120 s, every 0.25 s, each step followed by a
// redraw. Every call the probe logged, with its step's time.
constexpr double CUE_STEP = 0.25;
constexpr double STOP_AT = 104.75, RESUME_AT = 105.25, ABORT_AT = 113.0;

bool RunCountdown(const std::string& moduleFile, const ProbeLog& log,
                  std::vector<std::pair<double, ProbeSoundCall>>* calls)
{
    log.reset();
    int seen = 0;
    host::Module* module = Load(moduleFile);
    if (!module) return false;
    host::AddVessel(Ship());
    host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), WIDTH, HEIGHT);
    Canvas canvas;
    const bool opened = display != nullptr && OpenCanvas({WIDTH, HEIGHT}, &canvas);
    if (opened) {
        host::Redraw(display, canvas.dc);
        TakeCalls(log, &seen, 0.0, calls);
        StartRun(display);
        for (double t = 100.0 + CUE_STEP; t <= 120.0; t += CUE_STEP) {
            StepAt(t);
            host::Redraw(display, canvas.dc);
            TakeCalls(log, &seen, t, calls);
            if (t == STOP_AT || t == RESUME_AT || t == ABORT_AT) host::PressKey(display, keys::RUN_STOP);
        }
    }
    CloseCanvas(&canvas);
    Unload(module);
    return Expect(opened, "a display and a DIB section");
}

// OrbiterSound's calls as cues; every call on the connection the probe gave.
bool OrbiterSoundCues(const std::vector<std::pair<double, ProbeSoundCall>>& calls, std::vector<Cue>* cues)
{
    bool oneConnection = true;
    for (const auto& [time, c] : calls) {
        oneConnection = oneConnection && c.connection == 7;
        const bool play = c.op == PROBE_PLAY;
        cues->push_back({time, c.op, c.channel, play ? c.loop : 0, play ? c.volume : 0,
                         c.op == PROBE_CONNECT || c.op == PROBE_LOAD ? c.text : ""});
    }
    return Expect(oneConnection, "every OrbiterSound call is on the connection it gave (7)");
}

// XRSound's calls as cues in OrbiterSound's terms: sound ID 2000 + k is slot k, the level 0.0 to 1.0 is
// the volume 0 to 255, and the stop that precedes each play on its ID (so that the sound starts from
// its beginning) is part of the play. Every call on the one engine, never on a destroyed one; every
// load Global (7); every play preceded by its stop.
bool XRSoundCues(const std::vector<std::pair<double, ProbeSoundCall>>& calls, std::vector<Cue>* cues)
{
    bool oneEngine = true, global = true, restarts = true;
    for (size_t k = 0; k < calls.size(); ++k) {
        const double time = calls[k].first;
        const ProbeSoundCall& c = calls[k].second;
        oneEngine = oneEngine && c.connection == 0 && c.destroyed == 0;
        const int slot = c.channel - XRSOUND_FIRST_SLOT_ID;
        if (c.op == PROBE_CONNECT) {
            cues->push_back({time, c.op, 0, 0, 0, c.text});
        } else if (c.op == PROBE_LOAD) {
            global = global && c.playbackType == XRSOUND_PLAYBACK_GLOBAL;
            cues->push_back({time, c.op, slot, 0, 0, c.text});
        } else if (c.op == PROBE_STOP) {
            const bool restart = k + 1 < calls.size() && calls[k + 1].second.op == PROBE_PLAY &&
                                 calls[k + 1].second.channel == c.channel && calls[k + 1].first == time;
            if (!restart) cues->push_back({time, c.op, slot, 0, 0, ""});
        } else if (c.op == PROBE_PLAY) {
            restarts = restarts && k > 0 && calls[k - 1].second.op == PROBE_STOP &&
                       calls[k - 1].second.channel == c.channel && calls[k - 1].first == time;
            cues->push_back({time, c.op, slot, c.loop, static_cast<int>(std::lround(c.level * 255.0f)), ""});
        } else {
            cues->push_back({time, c.op, slot, 0, 0, ""});
        }
    }
    bool ok = Expect(oneEngine, "every XRSound call is on the engine it gave, alive");
    ok = Expect(global, "every load is Global (7)") && ok;
    return Expect(restarts, "every play on XRSound is preceded by a stop of its ID") && ok;
}

// The run with XRSound alone gives the cues of the run with OrbiterSound alone, cue for cue; the run
// has played its call-outs on both channels, stopped all three channels, and played the abort sound.
bool CheckSameCuesThroughEitherAddon(const std::string& moduleFile)
{
    EventsFolder events;
    if (!Expect(events.ok(), "a working folder with the events file")) return false;
    struct Run {
        const char* addon;
        std::vector<std::pair<double, ProbeSoundCall>> calls;
        std::vector<Cue> cues;
    } runs[] = {{"OrbiterSound.dll", {}, {}}, {XRSOUND_WINDOWS_FILE, {}, {}}};
    bool ok = true;
    for (int k = 0; k < 2; ++k) {
        Run& run = runs[k];
        std::string error;
        HMODULE probe = static_cast<HMODULE>(host::LoadSoundAddon(run.addon, &error));
        ProbeLog log;
        if (!Expect(OpenProbeLog(probe, &log), "the add-on probe loads, with its log")) {
            fprintf(stderr, "harness: %s: %s\n", run.addon, error.c_str());
            host::UnloadSoundAddon();
            return false;
        }
        const char* other = runs[1 - k].addon;
        ok = Expect(GetModuleHandleA(other) == nullptr, "only the one add-on is loaded") && ok;
        ok = RunCountdown(moduleFile, log, &run.calls) && ok;
        if (k == 1) {   // the host's simulation end, at which XRSound destroys its engines
            auto simulationEnd = ExportOf<ProbeSimulationEndFunction>(probe, "XRSoundSimulationEnd");
            if (simulationEnd) simulationEnd();
        }
        host::UnloadSoundAddon();
    }
    ok = OrbiterSoundCues(runs[0].calls, &runs[0].cues) && ok;
    ok = XRSoundCues(runs[1].calls, &runs[1].cues) && ok;
    const std::vector<Cue>& expected = runs[0].cues;
    const std::vector<Cue>& actual = runs[1].cues;
    size_t same = 0;
    while (same < expected.size() && same < actual.size() && SameCue(expected[same], actual[same])) ++same;
    if (same < expected.size() || same < actual.size()) {
        fprintf(stderr, "harness: %zu cues through OrbiterSound, %zu through XRSound; the first %zu agree\n",
                expected.size(), actual.size(), same);
        if (same < expected.size()) fprintf(stderr, "harness:   OrbiterSound: %s\n", Describe(expected[same]).c_str());
        if (same < actual.size()) fprintf(stderr, "harness:   XRSound:      %s\n", Describe(actual[same]).c_str());
        ok = Expect(false, "XRSound is asked for the cues OrbiterSound is asked for, at the same steps") && ok;
    }
    int plays[3] = {0, 0, 0}, stopsAfterStop = 0, connects = 0;
    bool abortPlayed = false;
    for (const Cue& c : expected) {
        connects += c.op == PROBE_CONNECT && c.time == 0.0 && c.text == MODULE_SOUND_NAME;
        if (c.op == PROBE_PLAY && c.channel >= 0 && c.channel < 3) ++plays[c.channel];
        stopsAfterStop += c.op == PROBE_STOP && c.time == STOP_AT + CUE_STEP;
        abortPlayed = abortPlayed || (c.op == PROBE_LOAD && c.channel == 2 && c.text == "Sound/Rozez_UZA/Abort.WAV");
    }
    ok = Expect(connects == 1, "the first draw connected once, under the module's name") && ok;
    ok = Expect(plays[0] >= 4 && plays[1] >= 4, "call-outs played on channels 0 and 1") && ok;
    ok = Expect(stopsAfterStop == 3, "the stopped countdown stopped the three channels") && ok;
    ok = Expect(abortPlayed && plays[2] == 1, "the abort sound played on channel 2") && ok;
    return ok;
}

// With both add-ons loaded, the module uses OrbiterSound and asks XRSound nothing.
bool CheckOrbiterSoundComesFirst(const std::string& moduleFile)
{
    std::string error;
    if (!host::LoadSoundAddon("OrbiterSound.dll", &error)) {
        fprintf(stderr, "harness: %s\n", error.c_str());
        return false;
    }
    HMODULE xrsound = LoadLibraryA(XRSOUND_WINDOWS_FILE);
    ProbeLog xrLog;
    bool ok = Expect(OpenProbeLog(xrsound, &xrLog), "XRSound's probe loads beside OrbiterSound's");
    if (ok) {
        xrLog.reset();
        const int before = AddonConnects();
        ok = FirstDraw(moduleFile) && ok;
        ok = Expect(AddonConnects() == before + 1, "the first draw connects to OrbiterSound") && ok;
        ok = Expect(xrLog.count() == 0, "and asks XRSound nothing") && ok;
    }
    if (xrsound) FreeLibrary(xrsound);
    host::UnloadSoundAddon();
    return ok;
}

// ---- the host's dynamic_cast ---------------------------------------------------------------------------

// A loaded module's image: its first byte and its size, as its PE headers give it.
struct Image {
    const char* base = nullptr;
    size_t size = 0;
    bool Holds(const void* p, size_t bytes) const
    {
        const char* c = static_cast<const char*>(p);
        return base != nullptr && c >= base && bytes <= size && static_cast<size_t>(c - base) <= size - bytes;
    }
};

Image LoadedImage(HMODULE module)
{
    Image image;
    if (module == nullptr) return image;
    image.base = reinterpret_cast<const char*>(module);
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.base);
    const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image.base + dos->e_lfanew);
    image.size = nt->OptionalHeader.SizeOfImage;
    return image;
}

// A reference in Microsoft's RTTI data: a pointer on 32-bit, an offset from the image's base on 64-bit.
const char* ReferenceAt(const Image& image, const char* at)
{
    if (BITS32) return At<const char*>(at, 0);
    return image.base + At<uint32_t>(at, 0);
}

// A type descriptor in the image: {vtable of type_info, spare word, decorated name}. Its name, or
// empty when it does not lie in the image.
std::string TypeName(const Image& image, const char* descriptor)
{
    const size_t word = sizeof(void*);
    if (!image.Holds(descriptor, 2 * word + 1)) return "";
    const char* name = descriptor + 2 * word;
    size_t n = 0;
    while (image.Holds(name + n, 1) && name[n] != '\0' && n < 256) ++n;
    return std::string(name, n);
}

// The word before the display class's vtable is its complete-object locator, in the DLL: signature 0
// on 32-bit and 1 on 64-bit (with the locator's own offset), for the complete object (offset 0), whose
// type is RozezUZA and whose class hierarchy is RozezUZA and MFD; its type descriptor points at
// type_info's vtable in the DLL. The face's dynamic_cast<MFD2*> on the object gave null, without a
// fault.
bool CheckTypeInformation(const std::string& moduleFile)
{
    host::Module* module = Load(moduleFile);
    if (!module) return false;
    host::AddVessel(Ship());
    host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), WIDTH, HEIGHT);
    const void* object = display != nullptr ? host::DisplayObject(display) : nullptr;
    bool ok = Expect(object != nullptr, "a display opens");
    const Image image = LoadedImage(GetModuleHandleA(FileName(moduleFile).c_str()));
    if (ok) {
        ok = Expect(face->castRan == 1 && face->castException == 0, "the face's dynamic_cast ran without a fault") && ok;
        if (face->castException != 0) fprintf(stderr, "harness: the cast raised 0x%08lx\n", face->castException);
        ok = Expect(face->castRan == 1 && face->castResult == nullptr, "dynamic_cast<MFD2*> gives null") && ok;
        const char* const* vtable = At<const char* const*>(object, 0);
        const char* locator = image.Holds(vtable - 1, sizeof(void*)) ? vtable[-1] : nullptr;
        ok = Expect(image.Holds(locator, BITS32 ? 20 : 24), "the word before the vtable points into the DLL") && ok;
        if (image.Holds(locator, BITS32 ? 20 : 24)) {
            ok = Expect(At<uint32_t>(locator, 0) == (BITS32 ? 0u : 1u) && At<uint32_t>(locator, 4) == 0,
                        "it is a locator of the complete object (signature 0 or 1, offset 0)") && ok;
            if (!BITS32)
                ok = Expect(image.base + At<uint32_t>(locator, 20) == locator, "the locator's own offset is its own") && ok;
            const char* descriptor = ReferenceAt(image, locator + 12);
            ok = Expect(TypeName(image, descriptor) == ".?AVRozezUZA@@", "its type is RozezUZA") && ok;
            ok = Expect(image.Holds(descriptor, sizeof(void*)) && image.Holds(At<const char*>(descriptor, 0), sizeof(void*)),
                        "the type descriptor points at type_info's vtable in the DLL") && ok;
            const char* hierarchy = ReferenceAt(image, locator + 16);
            std::vector<std::string> bases;
            if (image.Holds(hierarchy, 16) && At<uint32_t>(hierarchy, 8) <= 8) {
                const char* array = ReferenceAt(image, hierarchy + 12);
                for (uint32_t k = 0; k < At<uint32_t>(hierarchy, 8) && image.Holds(array + 4 * k, 4); ++k) {
                    const char* base = ReferenceAt(image, array + 4 * k);
                    bases.push_back(image.Holds(base, 4) ? TypeName(image, ReferenceAt(image, base)) : "");
                }
            }
            ok = Expect(bases == std::vector<std::string>{".?AVRozezUZA@@", ".?AVMFD@@"},
                        "its class hierarchy is RozezUZA, MFD") && ok;
        }
    }
    if (display) host::CloseDisplay(display);
    Unload(module);
    return ok;
}

// ---- pages ---------------------------------------------------------------------------------------------

// A probe on a fresh black DIB section, written as OUTPUT-FOLDER/<probe>.ppm and .boxes.
bool DrawProbe(const std::string& folder, const gdi_probes::Probe& probe)
{
    const page_states::PageSize size = {static_cast<uint32_t>(probe.width), static_cast<uint32_t>(probe.height)};
    Canvas canvas;
    std::string error = "no DIB section";
    bool ok = OpenCanvas(size, &canvas);
    if (ok) {
        TakeTextBoxes();
        probe.draw(canvas.dc);
        const std::string stem = folder + "/" + probe.name;
        ok = page_files::WritePpm(stem + ".ppm", ImageOf(canvas, size), &error) &&
             page_files::WriteBoxes(stem + ".boxes", BoxesOf(TakeTextBoxes()), &error);
    }
    CloseCanvas(&canvas);
    if (!ok) fprintf(stderr, "harness: %s: %s\n", probe.name, error.c_str());
    else printf("%s: drawn\n", probe.name);
    return ok;
}

// The module's TextOutA is routed through the recorder anew after every load.
void RecordModuleText(const std::string& moduleFile)
{
    const std::string name = FileName(moduleFile);
    if (!RecordTextOf(GetModuleHandleA(name.c_str())))
        fprintf(stderr, "harness: %s: TextOutA not recorded\n", name.c_str());
}

bool DrawOne(const std::string& moduleFile, const std::string& folder, const page_states::PageState& state,
             page_states::PageSize size)
{
    const std::string name = page_states::PageName(state, size);
    Canvas canvas;
    std::string error;
    bool ok = OpenCanvas(size, &canvas);
    if (!ok) error = "no DIB section";
    page_states::DrawHooks hooks;
    hooks.afterLoad = [&] { RecordModuleText(moduleFile); };
    hooks.beforeLastDraw = [] { TakeTextBoxes(); };   // only the page's last redraw counts
    if (ok) ok = page_states::DrawPage(moduleFile, state, size, canvas.dc, hooks, &error);
    if (ok) {
        const std::vector<TextBox> last = TakeTextBoxes();
        ok = page_files::WritePpm(folder + "/" + name + ".ppm", ImageOf(canvas, size), &error) &&
             page_files::WriteBoxes(folder + "/" + name + ".boxes", BoxesOf(last), &error);
    }
    CloseCanvas(&canvas);
    if (!ok) fprintf(stderr, "harness: %s: %s\n", name.c_str(), error.c_str());
    else printf("%s: drawn\n", name.c_str());
    return ok;
}

bool DrawPagesAndProbes(const std::string& moduleFile, const std::string& folder)
{
    bool ok = true;
    for (size_t s = 0; s < page_states::SIZE_COUNT; ++s)
        for (size_t k = 0; k < page_states::STATE_COUNT; ++k)
            ok = DrawOne(moduleFile, folder, page_states::STATES[k], page_states::SIZES[s]) && ok;
    for (size_t k = 0; k < gdi_probes::PROBE_COUNT; ++k) ok = DrawProbe(folder, gdi_probes::PROBES[k]) && ok;
    return ok;
}

}  // namespace

extern "C" int RiderHarnessMain(const FaceRecord* record)
{
    if (__argc != 3 || record == nullptr) {
        fprintf(stderr, "usage: orbiter.exe RiderMFD.dll OUTPUT-FOLDER\n");
        return 2;
    }
    face = record;
    const std::string moduleFile = __argv[1];
    // The host stand-in's title drawing is text too, and so are the probes of this library.
    if (!RecordTextOf(GetModuleHandleA("rider_host.dll")))
        fprintf(stderr, "harness: rider_host.dll: TextOutA not recorded\n");
    if (!RecordTextOf(GetModuleHandleA("rider_harness.dll")))
        fprintf(stderr, "harness: rider_harness.dll: TextOutA not recorded\n");
    Report("module lifecycle", CheckLifecycle(moduleFile));
    Report("display through the host's slots", CheckDisplay(moduleFile));
    Report("countdown and burn", CheckCountdownAndBurn(moduleFile));
    Report("two sessions: a reused name address inherits no countdown", CheckTwoSessions(moduleFile));
    Report("a deletion in a session: the vessel at the freed address inherits nothing", CheckDeletion(moduleFile));
    Report("a burn saved and resumed is cut at its planned end, no display opened", CheckResumedBurn(moduleFile));
    Report("the host's dynamic_cast on the display", CheckTypeInformation(moduleFile));
    Report("sound add-on lookup", CheckSoundAddonLookup(moduleFile));
    Report("OrbiterSound before XRSound", CheckOrbiterSoundComesFirst(moduleFile));
    Report("the same cues through XRSound as through OrbiterSound", CheckSameCuesThroughEitherAddon(moduleFile));
    Report("figures as long as the print buffer", CheckLongFigures(moduleFile));
    Report("pages drawn", DrawPagesAndProbes(moduleFile, __argv[2]));
    printf("harness (%d-bit): %d passed, %d failed\n", BITS32 ? 32 : 64, checksPassed, checksFailed);
    fflush(stdout);
    return checksFailed == 0 ? 0 : 1;
}
