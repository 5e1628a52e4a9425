// The host's interface, as the module uses it: every host call and type the module relies on, declared
// as the host's own SDK declares them (names, types, const, class layout, virtual slot order, the base
// bodies written here), so that the module's sources compile unchanged against the host's SDK headers.
// This is the only host header the module includes. A build with the host's SDK swaps it for one that
// includes OrbiterAPI.h, VesselAPI.h and MFDAPI.h plus the block "the SDK's static library" below.
//
// On Windows the host's calls are imported from orbiter.exe (the host's C++ ABI: Microsoft's). On POSIX
// they are left undefined in the module file and resolve against the process that loads it.
//
// C headers only: the module builds for a target without a C++ standard library.
#pragma once

#include <windows.h>   // HDC, HINSTANCE, DWORD, UINT, WPARAM, LPARAM, LRESULT: the platform's on POSIX

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && defined(RIDER_HOST_LIBRARY)
#define OAPIFUNC __declspec(dllexport)   // the host stand-in's own Windows build
#define DLLCLBK extern "C" __declspec(dllexport)
#elif defined(_WIN32) && defined(RIDER_HOST_FACE)
#define OAPIFUNC   // the Windows harness's host: it exports the host's names by a .def file
#define DLLCLBK extern "C" __declspec(dllexport)
#elif defined(_WIN32)
#define OAPIFUNC __declspec(dllimport)
#define DLLCLBK extern "C" __declspec(dllexport)
#else
#define OAPIFUNC __attribute__((visibility("default")))
#define DLLCLBK extern "C" __attribute__((visibility("default")))
#endif

typedef void* OBJHANDLE;           // a simulation object (here always a vessel)
typedef void* THRUSTER_HANDLE;     // one thruster of a vessel
typedef void* PROPELLANT_HANDLE;   // one propellant resource of a vessel
typedef void* FILEHANDLE;          // a scenario file being written or read

// The result of a mode message procedure: int for 32-bit hosts, LRESULT for 64-bit ones, so that
// message 1 can return the address of the new display object. Older SDKs have no such name and
// declare plain int (32-bit only); the name is defined here only where the SDK lacks it.
#ifndef OAPI_MSGTYPE
#if defined(_WIN64) || (!defined(_WIN32) && UINTPTR_MAX > 0xFFFFFFFFu)
#define OAPI_MSGTYPE LRESULT
#else
#define OAPI_MSGTYPE int
#endif
#endif

// Mode message: a display of the mode is being opened.
// WPARAM: width in the low 16 bits, height in the high 16 bits; LPARAM: the display's VESSEL*.
constexpr UINT OAPI_MSG_MFD_OPENED = 1;
// Mode message, sent before OAPI_MSG_MFD_OPENED: a display of the mode is being opened, described by a
// MFDMODEOPENSPEC. WPARAM: the MFDMODEOPENSPEC*; LPARAM: the display's VESSEL*. A procedure that returns
// 0 for it is sent OAPI_MSG_MFD_OPENED next.
constexpr UINT OAPI_MSG_MFD_OPENEDEX = 4;

// What OAPI_MSG_MFD_OPENEDEX describes, as far as the host fills it: the display's size in pixels. It
// lasts for the call only. The module does not read it (it opens on message 1).
struct MFDMODEOPENSPEC {
    DWORD w;
    DWORD h;
};

// Thruster groups. The module touches only THGROUP_MAIN and THGROUP_HOVER.
enum THGROUP_TYPE {
    THGROUP_MAIN = 0,
    THGROUP_RETRO = 1,
    THGROUP_HOVER = 2,
    THGROUP_USER = 0x40,
};

// The host's view of one vessel. The module never creates one; it gets them from the host.
class OAPIFUNC VESSEL {
public:
    // The vessel's name; the same address for as long as the vessel exists (its identity).
    char* GetName() const;
    // Number of thrusters in a group; 0 when it has none.
    DWORD GetGroupThrusterCount(THGROUP_TYPE thgt) const;
    // Thruster idx (0 to count - 1) of a group.
    THRUSTER_HANDLE GetGroupThruster(THGROUP_TYPE thgt, DWORD idx) const;
    // Sets a thruster's level, 0 (off) to 1 (full).
    void SetThrusterLevel(THRUSTER_HANDLE th, double level) const;
    // A thruster's level; reads back what was set until someone changes it.
    double GetThrusterLevel(THRUSTER_HANDLE th) const;
    // A thruster's maximum thrust, newtons.
    double GetThrusterMax(THRUSTER_HANDLE th) const;
    // A thruster's specific impulse, metres per second (effective exhaust velocity).
    double GetThrusterIsp(THRUSTER_HANDLE th) const;
    // A propellant resource's efficiency factor (1 = nominal).
    double GetPropellantEfficiency(PROPELLANT_HANDLE ph) const;

protected:
    VESSEL() = default;
    ~VESSEL() = default;
};

// Number of vessels in the simulation.
OAPIFUNC DWORD oapiGetVesselCount();
// Handle of the vessel at index i, 0 to count - 1.
OAPIFUNC OBJHANDLE oapiGetVesselByIndex(int index);
// Interface of a vessel; the same pointer oapiGetFocusInterface gives for the focus vessel.
OAPIFUNC VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel);
// Interface of the vessel with the input focus.
OAPIFUNC VESSEL* oapiGetFocusInterface();
// Handle of the vessel with the input focus.
OAPIFUNC OBJHANDLE oapiGetFocusObject();
// Propellant resource idx of a vessel (0: its first).
OAPIFUNC PROPELLANT_HANDLE oapiGetPropellantHandle(OBJHANDLE hVessel, DWORD idx);
// Simulation time, seconds.
OAPIFUNC double oapiGetSimTime();

// Handle of the vessel of that name, or null when there is none. The host only reads the name.
OAPIFUNC OBJHANDLE oapiGetVesselByName(char* name);

// ---- scenario files ------------------------------------------------------------------------------
// A module's block of a scenario: at a save the host writes BEGIN_<module> and END around
// opcSaveState's lines; at a load it calls opcLoadState just after BEGIN_<module>.

// Writes the line "  <item> <text>".
OAPIFUNC void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string);
// Writes the line "  <item> <value>".
OAPIFUNC void oapiWriteScenario_int(FILEHANDLE scn, char* item, int value);
// Writes the line "  <item> <value>", with a few digits only: it does not read back exactly.
OAPIFUNC void oapiWriteScenario_float(FILEHANDLE scn, char* item, double value);
// The next line of the block, blanks at both ends removed and everything from the first ';' on cut, in
// a buffer of the host's that lasts until the next call. False at the line END (any letter case) or at
// the end of the file.
OAPIFUNC bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line);

// One line of an MFD's button menu. Packed to 1 byte: the host reads an array of them at a stride of
// 9 bytes (32-bit) or 17 bytes (64-bit).
#pragma pack(push, 1)
struct MFDBUTTONMENU {
    const char* line1;   // first line of the description
    const char* line2;   // second line, or null
    char selchar;        // the key character shown beside it
};
#pragma pack(pop)

// A display mode, for registration.
struct MFDMODESPEC {
    char* name;   // the mode's name, shown on the mode-select page
    DWORD key;    // the mode's select key, a keyboard code
    OAPI_MSGTYPE (*msgproc)(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);   // message procedure
};

// Registers a display mode; returns its identifier.
OAPIFUNC int oapiRegisterMFDMode(MFDMODESPEC& mode);
// Unregisters a display mode by its identifier.
OAPIFUNC bool oapiUnregisterMFDMode(int id);

// Opens a one-line input box. When the pilot confirms, the host calls Clbk(id, text, usrdata); the
// callback returns true when it accepts the text. buf is the initial text (may be null), vislen the
// number of characters visible.
OAPIFUNC void oapiOpenInputBox(char* title, bool (*Clbk)(void* id, char* str, void* usrdata),
                               char* buf = 0, int vislen = 20, void* usrdata = 0);

// Keyboard codes (PC set-1 scan codes) of the keys the module names, as the host's SDK names them.
constexpr DWORD OAPI_KEY_MINUS = 0x0C;    // -
constexpr DWORD OAPI_KEY_EQUALS = 0x0D;   // =
constexpr DWORD OAPI_KEY_E = 0x12;
constexpr DWORD OAPI_KEY_T = 0x14;
constexpr DWORD OAPI_KEY_S = 0x1F;
constexpr DWORD OAPI_KEY_L = 0x26;
constexpr DWORD OAPI_KEY_SLASH = 0x35;    // /

// Button event bits passed to MFD::ConsumeButton.
constexpr int PANEL_MOUSE_LBDOWN = 0x01;      // left button pressed
constexpr int PANEL_MOUSE_RBDOWN = 0x02;      // right button pressed
constexpr int PANEL_MOUSE_LBUP = 0x04;        // left button released
constexpr int PANEL_MOUSE_RBUP = 0x08;        // right button released
constexpr int PANEL_MOUSE_LBPRESSED = 0x10;   // left button held
constexpr int PANEL_MOUSE_RBPRESSED = 0x20;   // right button held

// The host's display base class. The host opens a display through the mode's procedure, sets the cell
// size and its own record after the procedure returns (so neither can be used in a constructor),
// prepares the device context and calls Update for each redraw, and destroys the object through the
// virtual destructor.
class OAPIFUNC MFD {
public:
    // Stores the size and the vessel; the cell size is 0 until the host sets it.
    MFD(DWORD w, DWORD h, VESSEL* vessel);
    virtual ~MFD();
    // Draws the display. The host has cleared it and selected its default font, text colour, a
    // transparent background, the null brush and its default pen.
    virtual void Update(HDC hDC) = 0;
    virtual bool ConsumeKeyBuffered(DWORD /*key*/) { return false; }
    virtual bool ConsumeKeyImmediate(char* /*kstate*/) { return false; }
    virtual bool ConsumeButton(int /*bt*/, int /*event*/) { return false; }
    virtual char* ButtonLabel(int /*bt*/) { return 0; }
    virtual int ButtonMenu(const MFDBUTTONMENU** /*menu*/) const { return 0; }
    virtual void WriteStatus(FILEHANDLE /*scn*/) const {}
    virtual void ReadStatus(FILEHANDLE /*scn*/) {}
    virtual void StoreStatus() const {}
    virtual void RecallStatus() {}

    // Draws the title on the display's top row, in the host's title colour and default font.
    void Title(HDC hDC, const char* title) const;
    // Makes the host redraw this display with its next frame.
    void InvalidateDisplay();

protected:
    DWORD W, H;    // display size, pixels
    DWORD cw, ch;  // character cell size of the display's default font, pixels (0 until the host sets it)
    VESSEL* pV;    // the vessel the display was opened for

private:
    friend struct MFDHostAccess;   // the host's own side of the class, defined by the host
    void* hostInstrument;          // the host's record of the display (null until the host sets it)
};

// ---- the SDK's static library --------------------------------------------------------------------
// Declared by the SDK's static library (the module entry and GetModuleVersion live there), not by the
// SDK's headers: a header over the host's SDK keeps this block.

// The host library's module entry: called with the module's handle when the module file is attached.
OAPIFUNC void InitLib(HINSTANCE hModule);
// A date written "Mmm dd yyyy" as YYMMDD: (year mod 100) * 10000 + month * 100 + day, e.g. 60425.
OAPIFUNC int Date2Int(char* date);

// ---- layout, as the host reads it ----------------------------------------------------------------
// The host's C++ ABI on Windows (Microsoft's, one destructor slot); the same layout holds for LP64
// POSIX. A derived probe names the protected members; nothing of it is ever built.
#if defined(__clang__) || defined(__GNUC__)
#define RIDER_LAYOUT_OFFSET(type, member) __builtin_offsetof(type, member)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#else
#define RIDER_LAYOUT_OFFSET(type, member) offsetof(type, member)
#endif

struct MFDLayoutProbe : MFD {
    static constexpr size_t WAt() { return RIDER_LAYOUT_OFFSET(MFDLayoutProbe, W); }
    static constexpr size_t HAt() { return RIDER_LAYOUT_OFFSET(MFDLayoutProbe, H); }
    static constexpr size_t CwAt() { return RIDER_LAYOUT_OFFSET(MFDLayoutProbe, cw); }
    static constexpr size_t ChAt() { return RIDER_LAYOUT_OFFSET(MFDLayoutProbe, ch); }
    static constexpr size_t PvAt() { return RIDER_LAYOUT_OFFSET(MFDLayoutProbe, pV); }
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(MFDLayoutProbe::WAt() == 4 && MFDLayoutProbe::HAt() == 8, "MFD::W, H as the host has them");
static_assert(MFDLayoutProbe::CwAt() == 12 && MFDLayoutProbe::ChAt() == 16, "MFD::cw, ch as the host has them");
static_assert(MFDLayoutProbe::PvAt() == 20, "MFD::pV as the host has it");
static_assert(sizeof(MFD) == 28, "MFD: the host's private pointer after pV");
static_assert(RIDER_LAYOUT_OFFSET(MFDBUTTONMENU, line2) == 4 && RIDER_LAYOUT_OFFSET(MFDBUTTONMENU, selchar) == 8,
              "MFDBUTTONMENU fields as the host reads them");
static_assert(sizeof(MFDBUTTONMENU) == 9, "MFDBUTTONMENU packed: the host's stride");
static_assert(RIDER_LAYOUT_OFFSET(MFDMODESPEC, key) == 4 && RIDER_LAYOUT_OFFSET(MFDMODESPEC, msgproc) == 8 &&
                  sizeof(MFDMODESPEC) == 12,
              "MFDMODESPEC as the host reads it");
#elif defined(_WIN64) || UINTPTR_MAX > 0xFFFFFFFFu
static_assert(MFDLayoutProbe::WAt() == 8 && MFDLayoutProbe::HAt() == 12, "MFD::W, H as the host has them");
static_assert(MFDLayoutProbe::CwAt() == 16 && MFDLayoutProbe::ChAt() == 20, "MFD::cw, ch as the host has them");
static_assert(MFDLayoutProbe::PvAt() == 24, "MFD::pV as the host has it");
static_assert(sizeof(MFD) == 40, "MFD: the host's private pointer after pV");
static_assert(RIDER_LAYOUT_OFFSET(MFDBUTTONMENU, line2) == 8 && RIDER_LAYOUT_OFFSET(MFDBUTTONMENU, selchar) == 16,
              "MFDBUTTONMENU fields as the host reads them");
static_assert(sizeof(MFDBUTTONMENU) == 17, "MFDBUTTONMENU packed: the host's stride");
static_assert(RIDER_LAYOUT_OFFSET(MFDMODESPEC, key) == 8 && RIDER_LAYOUT_OFFSET(MFDMODESPEC, msgproc) == 16 &&
                  sizeof(MFDMODESPEC) == 24,
              "MFDMODESPEC as the host reads it");
#endif

#if defined(__clang__) || defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
