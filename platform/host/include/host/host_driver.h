// The host stand-in's driver interface: what a test or the simulator uses to build a world of vessels,
// load module files as the host does, step time, and act as the pilot (displays, keys, buttons, the
// input box). The module itself sees only the host calls of orbiter_api.h, which this library
// implements over the same world.
//
// The world is one process-wide instance, as the host's is. Time moves only when the driver steps it.
//
// Sessions. A loaded module lives through many simulation sessions, as under the real host
// (host-abi/sessions.md), and the stand-in runs them in the host's order:
//   start   (StartSession, ResumeSession*): time 0, the date the scenario's; the scenario's vessels
//           created (a save's with their propellant and thruster levels: engines saved firing fire);
//           then each module's opcLoadState for each BEGIN_<module> block of the scenario, with the
//           stream just after that line; then every module's opcOpenRenderViewport.
//   save    (QuickSave*, and at every end): the scenario text below, each module's opcSaveState
//           writing its own block between BEGIN_<module> and END. Nothing else changes.
//   end     (EndSession): "Current state" saved as above; every display object freed through its
//           virtual destructor (as CloseDisplay), then every vessel, with no opcDeleteVessel; then
//           every module's opcCloseRenderViewport. Nothing of the session is called afterwards.
//   delete  (RemoveVessel, ReplaceVessel, in a session or not): every module's opcDeleteVessel with the
//           vessel still in the list and valid, then the vessel freed.
// <module> is the module file's name without its extension (RiderMFD for RiderMFD.so). The optional
// callbacks are looked up by name in each module file and called, in load order, only where present.
// A world built with AddVessel outside a session steps as ever; Reset ends everything with no call.
//
// Addresses. The host's heap hands freed blocks out again, so a new vessel, and its name, can land at a
// freed vessel's address. In sessions the stand-in does so by default: vessels freed in a session (or at
// its end) are handed out again to vessels made in a session, the last freed first; a session's vessels
// are freed last to first, so the same scenario started again gives every vessel its former interface
// pointer and name address, and a vessel made after a deletion gets the deleted one's. Outside a session
// (a world built by hand) and after SetAddressReuse(false), no freed address comes back until Reset.
//
// A saved scenario's text (ReadScenario reads it; every line as the host's reader gives it: from ';'
// on a comment, blanks at both ends dropped):
//   BEGIN_ENVIRONMENT
//     MJD <date at the save>            SAVEDAT <session time at the save, s>
//   END_ENVIRONMENT
//   BEGIN_SHIPS
//   VESSEL <name>                       one block per vessel, in list order
//     FOCUS                             the focus vessel only
//     GROUP <MAIN|RETRO|HOVER|type> <thrusters> <max thrust N> <isp m/s>     one or more
//     PROPELLANT <kg left> <efficiency>   DRYMASS <kg>   DELTAV <m/s>   IMPULSE <N s>
//     THLEVEL <group> <thruster index> <level>                              each lit thruster
//   END
//   END_SHIPS
//   BEGIN_<module>                      each module with opcSaveState, its lines, then
//   END
// The host's numbers read back exactly. A name with ';' or blanks at its ends does not survive a save.
#pragma once

#include "orbiter_api.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

// A thruster group of a vessel: count thrusters, each with the same maximum thrust and isp.
struct GroupDesc {
    int group = THGROUP_MAIN;   // THGROUP_TYPE value
    int count = 0;              // thrusters in the group
    double maxThrust = 0.0;     // N, per thruster
    double isp = 0.0;           // m/s, per thruster
};

struct VesselDesc {
    std::string name;
    std::vector<GroupDesc> groups;
    double propellantMass = 0.0;     // kg in the first (only) propellant resource
    double efficiency = 1.0;         // propellant efficiency factor
    double dryMass = 0.0;            // kg, vessel without propellant
};

class Vessel;   // the host's vessel; its interface is a VESSEL

// ---- the vessel list ----------------------------------------------------------------------------
Vessel* AddVessel(const VesselDesc& desc);                 // appended at the end
Vessel* InsertVessel(int index, const VesselDesc& desc);   // 0 <= index <= count
// How the list closes when a vessel leaves it: the vessels behind it move up one (the 2016 line), or the
// last vessel moves into the freed place (from 2024 on).
enum class ListGap { CloseUp, LastMovesIn };
// Deletes the vessel as the host does: every module's opcDeleteVessel first, then the vessel freed.
void RemoveVessel(int index, ListGap gap = ListGap::CloseUp);
void MoveVessel(int from, int to);                         // the vessel keeps its identity
// A new vessel at the same index, made before the old one is deleted (as RemoveVessel): the two never
// share an address.
Vessel* ReplaceVessel(int index, const VesselDesc& desc);
int VesselCount();
Vessel* VesselAt(int index);                               // null outside 0 to count - 1
int IndexOf(const Vessel* vessel);                         // -1 when not in the list
VESSEL* InterfaceOf(Vessel* vessel);
OBJHANDLE HandleOf(Vessel* vessel);
Vessel* FromInterface(VESSEL* vessel);                     // null for an unknown pointer

// The vessel with the input focus (the first vessel added, until changed; null with no vessels).
void SetFocus(Vessel* vessel);
Vessel* Focus();

// ---- a vessel's state -----------------------------------------------------------------------------
const char* NameOf(const Vessel* vessel);      // the same address for the vessel's whole life
int ThrusterCount(const Vessel* vessel, int group);
double ThrusterLevel(const Vessel* vessel, int group, int k);
// The pilot (or another module) sets a level: no observer event of kind ThrusterSetByModule.
void SetThrusterLevelAsPilot(Vessel* vessel, int group, int k, double level);
double PropellantMass(const Vessel* vessel);   // kg left in the first resource
double TotalMass(const Vessel* vessel);        // kg, dry mass + propellant
double DeltaV(const Vessel* vessel);           // m/s gained from thrust so far (integrated)
double ThrustImpulse(const Vessel* vessel);    // N s delivered so far
// Counts every store of one of the vessel's thruster levels (the module's and the pilot's, also of an
// unchanged level): while the count stays the same, every level is as it was. 0 for null.
uint64_t LevelStores(const Vessel* vessel);

// Within sessions, freed vessels' addresses handed out again (the default, restored by Reset), or never
// until Reset.
void SetAddressReuse(bool reuse);
bool AddressReuse();

// ---- time -----------------------------------------------------------------------------------------
constexpr double MJD_J2000 = 51544.5;   // days: a scenario's date unless it says otherwise
double SimTime();
double Mjd();                           // the date now: the session's date at time 0 + SimTime()
void SetSimTime(double t);
// One simulation step of dt seconds: every loaded module's opcPreStep at the current time, then the
// vessels fire their thrusters for dt (propellant used at F level / (isp eff); no thrust from a dry
// tank), then time += dt. The modules get Mjd() at the step's start.
void Step(double dt);

// ---- sessions (see the top of this file) ------------------------------------------------------------
struct ThrusterSetting {
    int group = THGROUP_MAIN;   // THGROUP_TYPE value
    int index = 0;              // in the group
    double level = 0.0;         // 0 to 1
};

struct ScenarioVessel {
    VesselDesc desc;                        // propellantMass: what the tank holds at the start
    std::vector<ThrusterSetting> levels;    // the thrusters lit at the start; every other one at 0
    double deltaV = 0.0;                    // m/s gained so far
    double impulse = 0.0;                   // N s delivered so far
};

// Where a module's block begins in a scenario's text.
struct ModuleBlock {
    std::string module;   // the name after BEGIN_
    size_t offset = 0;    // in text: the start of the line after BEGIN_<module>
    int line = 0;         // the BEGIN_ line's number, from 1
};

struct Scenario {
    std::vector<ScenarioVessel> vessels;   // in list order
    int focus = 0;                         // index in vessels of the focus vessel
    double mjd = MJD_J2000;                // days: the date at the session's time 0
    double savedAt = 0.0;                  // s: the saved session's time at the save (a resumed one starts at 0)
    std::string text;                      // the file's text, which the blocks are in (empty: no blocks)
    std::vector<ModuleBlock> blocks;       // in the order of the file
};

// A scenario of fresh vessels, no module blocks.
Scenario ScenarioOf(const std::vector<VesselDesc>& vessels);

// What a read gives: ok, or the line (from 1) it stopped at and why. A module's block may hold anything
// and is never a reason; a file without a line of the host's is an empty scenario.
struct ScenarioReadResult {
    bool ok = false;
    int line = 0;
    std::string why;
};
// Reads a saved scenario's text into scenario (left alone unless ok).
ScenarioReadResult ReadScenario(const std::string& text, Scenario* scenario);
// The same from a file; why starts with "<path>:<line>: ".
ScenarioReadResult ReadScenarioFile(const std::string& path, Scenario* scenario);

// What opcOpenRenderViewport is told.
struct Viewport {
    uint32_t width = 1280;     // pixels
    uint32_t height = 800;
    bool fullscreen = false;
};
void* RenderWindow();          // the HWND the host passes: an address of its own, never followed

// Starts a session from the scenario; false (nothing done) while one is running. Vessels already in
// the world (added outside a session) stay and join it.
bool StartSession(const Scenario& scenario, const Viewport& viewport = Viewport());
bool InSession();
// Ends the running session; gives the "Current state" it saved (empty, nothing done, when none runs).
std::string EndSession();
// A save that does not end the session: the same text as the end's.
std::string QuickSave();
bool QuickSaveToFile(const std::string& path, std::string* error);
// A new session from a saved scenario's text or file; false and a message when none runs afterwards
// (a session running already, or a text that does not read).
bool ResumeSession(const std::string& savedText, std::string* error, const Viewport& viewport = Viewport());
bool ResumeSessionFromFile(const std::string& path, std::string* error, const Viewport& viewport = Viewport());

// Streams of the host's scenario calls, held by a driver that calls a module's opcSaveState or
// opcLoadState itself: the handle is a FILEHANDLE for as long as the object lives.
struct ScenarioStream;
class ScenarioWriter {
public:
    ScenarioWriter();
    ~ScenarioWriter();
    ScenarioWriter(const ScenarioWriter&) = delete;
    ScenarioWriter& operator=(const ScenarioWriter&) = delete;
    FILEHANDLE Handle() const;
    const std::string& Text() const;   // what the oapiWriteScenario calls wrote
private:
    std::string text;
    std::unique_ptr<ScenarioStream> stream;
};
class ScenarioReader {
public:
    // oapiReadScenario_nextline gives text's lines from offset on.
    explicit ScenarioReader(const std::string& text, size_t offset = 0);
    ~ScenarioReader();
    ScenarioReader(const ScenarioReader&) = delete;
    ScenarioReader& operator=(const ScenarioReader&) = delete;
    FILEHANDLE Handle() const;
    size_t Offset() const;             // where the next line starts
private:
    std::unique_ptr<ScenarioStream> stream;
};

// ---- module files ---------------------------------------------------------------------------------
struct Module;
// Loads a module file as the host does: dlopen, whose entry calls InitLib, which calls GetModuleVersion
// and then opcDLLInit inside the attach (a file whose entry does not call InitLib gets opcDLLInit once
// it is loaded). Null and a message in error when the file does not load or lacks the callbacks.
Module* LoadModule(const std::string& path, std::string* error);
// dlclose; the module's entry calls its opcDLLExit.
void UnloadModule(Module* module);
// GetModuleVersion of a loaded module, 0 when it has none.
int ModuleVersion(Module* module);
// The module's name, as in BEGIN_<name>: its file's name without the extension ("" for none loaded).
std::string ModuleName(Module* module);

// A module's optional callbacks (window: the HWND).
struct ModuleCallbacks {
    void (*openRenderViewport)(void* window, DWORD width, DWORD height, BOOL fullscreen) = nullptr;
    void (*closeRenderViewport)() = nullptr;
    void (*deleteVessel)(OBJHANDLE vessel) = nullptr;
    void (*saveState)(FILEHANDLE scn) = nullptr;
    void (*loadState)(FILEHANDLE scn) = nullptr;
};
// A module of callbacks linked into the driver's program, loaded after those loaded so far: the host
// calls them as a module file's (preStep at each step, when given). UnloadModule takes it away again.
Module* AddModule(const std::string& name, const ModuleCallbacks& callbacks,
                  void (*preStep)(double, double, double) = nullptr);
// The handle the last module entry passed to InitLib (null until one did).
HINSTANCE InitLibHandle();

// Loads the sound add-on file (RTLD_GLOBAL), as the host does before its modules. Null on failure.
void* LoadSoundAddon(const std::string& path, std::string* error);
void UnloadSoundAddon();
void* SoundAddon();   // the add-on's dlopen handle, or null

// ---- display modes and displays -------------------------------------------------------------------
struct ModeInfo {
    int id;
    std::string name;
    int key;
};
std::vector<ModeInfo> Modes();                 // the registered modes
int FindMode(const std::string& name);         // the mode's id, or -1

struct Display;
// Opens a display of a mode as the host does: the mode's procedure with OAPI_MSG_MFD_OPENEDEX (an
// MFDMODEOPENSPEC of the size) and, if that gives no object, with OAPI_MSG_MFD_OPENED (width | height
// << 16); both with the display's own index (the lowest one not open: 0, 1, ...) and the vessel's
// interface. Only then the object's cell size (cw, ch) and the host's record are set. Null when the
// mode is unknown or its procedure returns no object.
Display* OpenDisplay(int modeId, uint32_t width, uint32_t height, Vessel* vessel = nullptr);
void CloseDisplay(Display* display);           // destroys the object through its virtual destructor
MFD* DisplayObject(Display* display);
uint32_t DisplayWidth(Display* display);
uint32_t DisplayHeight(Display* display);
uint32_t CellWidth(Display* display);          // the MFD base's cw
uint32_t CellHeight(Display* display);         // the MFD base's ch
// Draws the display on hdc as the host does: the background cleared to black; text colour MFD green,
// the host's default MFD font, a transparent background, the null brush and the host's default pen
// (1 pixel, MFD green) selected; then the object's Update. Afterwards the null pen and the null brush
// are selected, and the host's font and pen are selected out and deleted.
void Redraw(Display* display, HDC hdc);
// True once after InvalidateDisplay was called on the display's object: the next frame redraws.
bool TakeRedrawRequest(Display* display);
bool PressKey(Display* display, DWORD key);
bool PressButton(Display* display, int button, int event = PANEL_MOUSE_LBDOWN);
const char* ButtonLabel(Display* display, int button);
int ButtonMenu(Display* display, const MFDBUTTONMENU** menu);

// The MFD green: the text colour and default pen colour of the host's MFDs, and its title colour.
constexpr COLORREF MFD_GREEN = RGB(0, 255, 0);
constexpr COLORREF TITLE_COLOUR = MFD_GREEN;
// The default font face of the host's MFDs.
extern const char DEFAULT_MFD_FONT_FACE[];

// ---- the input box --------------------------------------------------------------------------------
// One pending box at a time; a new one replaces an unanswered one.
bool InputBoxOpen();
std::string InputBoxTitle();
// The rest of what the box was opened with (empty, 0 and null when no box is open).
std::string InputBoxInitialText();
int InputBoxVisibleLength();
void* InputBoxUserData();
// Calls the box's callback with the text; returns its answer. The box closes either way. False when no
// box is open.
bool ConfirmInputBox(const std::string& text);
void CancelInputBox();

// ---- what happens, for drivers that report it -----------------------------------------------------
struct HostEvent {
    enum Kind {
        ThrusterSetByModule,   // a module called SetThrusterLevel: vessel, group, index, level
        InputBoxOpened,        // text: the title
        RedrawRequested,       // display
        ModeRegistered,        // text: the name, index: the id
        ModeUnregistered,      // index: the id
    } kind;
    double time = 0.0;
    Vessel* vessel = nullptr;
    int group = 0;
    int index = 0;
    double level = 0.0;
    Display* display = nullptr;
    std::string text;
};
using EventHook = std::function<void(const HostEvent&)>;
void SetEventHook(EventHook hook);   // an empty hook turns reporting off

// Empties the world: vessels, displays (destroyed), modes, input box, time 0, the date J2000, the hook,
// the session (none runs, and no module is called), address reuse back on. Loaded modules and the
// add-on stay loaded.
void Reset();

}  // namespace host
