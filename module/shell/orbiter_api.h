// The host's interface, as the module uses it: every host call and type the module relies on, each
// with what it relies on. This is the only host header the module includes; a build for the real host
// swaps it for the host's SDK header. On POSIX the host's calls are left undefined in the module file
// and resolve against the process that loads it.
#pragma once

#include <windows.h>   // HDC, HINSTANCE, DWORD, UINT, WPARAM, LPARAM: the platform's on POSIX

#include <stdint.h>

#if defined(_WIN32) && defined(RIDER_HOST_LIBRARY)
#define OAPIFUNC __declspec(dllexport)   // the host stand-in's own Windows build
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
typedef void* FILEHANDLE;          // a scenario file, for the status operations the module does not use

// The result of a mode message procedure. Pointer-sized, because message 1 returns the address of the
// new display object and passes the vessel's address in LPARAM.
typedef intptr_t OAPI_MSGTYPE;

// Mode message: a display of the mode is being opened.
// WPARAM: width in the low 16 bits, height in the high 16 bits; LPARAM: the display's VESSEL*.
constexpr UINT OAPI_MSG_MFD_OPENED = 1;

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

// One line of an MFD's button menu.
struct MFDBUTTONMENU {
    const char* line1;   // first line of the description
    const char* line2;   // second line, or null
    char selchar;        // the key character shown beside it
};

// A display mode, for registration.
struct MFDMODESPEC {
    char* name;   // the mode's name, shown on the mode-select page
    int key;      // the mode's select key, a keyboard code
    OAPI_MSGTYPE (*msgproc)(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);   // message procedure
};

// Registers a display mode; returns its identifier.
OAPIFUNC int oapiRegisterMFDMode(MFDMODESPEC& desc);
// Unregisters a display mode by its identifier.
OAPIFUNC bool oapiUnregisterMFDMode(int id);

// Opens a one-line input box. When the pilot confirms, the host calls Clbk(id, text, usrdata); the
// callback returns true when it accepts the text. buf is the initial text (may be null), vislen the
// number of characters visible.
OAPIFUNC void oapiOpenInputBox(char* title, bool (*Clbk)(void* id, char* str, void* usrdata),
                               char* buf = 0, int vislen = 20, void* usrdata = 0);

// The host library's module entry: called with the module's handle when the module file is attached.
OAPIFUNC void InitLib(HINSTANCE hModule);
// An integer for a date written "Mmm dd yyyy" that orders by date (e.g. 20060425).
OAPIFUNC int Date2Int(char* date);

// The host's display base class. The host creates the device context, calls Draw, and destroys the
// object through the virtual destructor.
class OAPIFUNC MFD {
public:
    MFD(DWORD w, DWORD h, VESSEL* vessel);
    virtual ~MFD();
    virtual void Draw(HDC hDC);
    virtual bool ConsumeKeyBuffered(DWORD key);
    virtual bool ConsumeKeyImmediate(char* kstate);
    virtual bool ConsumeButton(int bt, int event);
    virtual char* ButtonLabel(int bt);
    virtual int ButtonMenu(const MFDBUTTONMENU** menu) const;
    virtual bool ReadStatus(FILEHANDLE scn);
    virtual void WriteStatus(FILEHANDLE scn) const;
    virtual void StoreStatus() const;
    virtual void RecallStatus();

    // Draws the title on the display's top row, in the host's title colour and default font.
    void Title(HDC hDC, const char* title) const;
    // Asks the host to redraw this display at once.
    void InvalidateDisplay();

protected:
    DWORD W, H;          // display size, pixels
    DWORD cellW, cellH;  // character cell size of the display's default font, pixels
    VESSEL* pV;          // the vessel the display was opened for
};

// Button event bits passed to MFD::ConsumeButton.
constexpr int PANEL_MOUSE_LBDOWN = 0x01;   // left button pressed
constexpr int PANEL_MOUSE_RBDOWN = 0x02;   // right button pressed
constexpr int PANEL_MOUSE_LBPRESSED = 0x04;   // left button held
constexpr int PANEL_MOUSE_RBPRESSED = 0x08;   // right button held
constexpr int PANEL_MOUSE_LBUP = 0x10;   // left button released
constexpr int PANEL_MOUSE_RBUP = 0x20;   // right button released
