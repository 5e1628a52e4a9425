// The host stand-in's driver interface: what a test or the simulator uses to build a world of vessels,
// load module files as the host does, step time, and act as the pilot (displays, keys, buttons, the
// input box). The module itself sees only the host calls of orbiter_api.h, which this library
// implements over the same world.
//
// The world is one process-wide instance, as the host's is. Time moves only when the driver steps it.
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
void RemoveVessel(int index);                              // the vessel is destroyed
void MoveVessel(int from, int to);                         // the vessel keeps its identity
Vessel* ReplaceVessel(int index, const VesselDesc& desc);  // a new vessel at the same index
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

// ---- time -----------------------------------------------------------------------------------------
double SimTime();
void SetSimTime(double t);
// One simulation step of dt seconds: every loaded module's opcPreStep at the current time, then the
// vessels fire their thrusters for dt (propellant used at F level / (isp eff); no thrust from a dry
// tank), then time += dt.
void Step(double dt);

// ---- scenario files -------------------------------------------------------------------------------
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
// MFDMODEOPENSPEC of the size) and, if that gives no object, with OAPI_MSG_MFD_OPENED (width | height << 16); both
// with the mode id and the vessel's interface. Only then the object's cell size (cw, ch) and the host's
// record are set. Null when the mode is unknown or its procedure returns no object.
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

// Empties the world: vessels, displays (destroyed), modes, input box, time 0, the hook. Loaded modules
// and the add-on stay loaded.
void Reset();

}  // namespace host
