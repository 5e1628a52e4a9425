// Displays: opened through a mode's procedure as the host opens them, then driven as the pilot does.
#include "module_code.h"
#include "world.h"

#include <algorithm>

namespace host {

namespace {

const Mode* ModeById(int id) {
    for (const Mode& m : TheWorld().modes)
        if (m.id == id) return &m;
    return nullptr;
}

// The display's object, or null for a display that is not open.
MFD* Live(Display* display) {
    for (const auto& d : TheWorld().displays)
        if (d.get() == display) return d->object;
    return nullptr;
}

constexpr uint32_t MAX_SIDE = 0xFFFF;   // the message carries each side in 16 bits

// The cell size the host gives a display: room for about 35 columns and 25 rows of its default font.
constexpr uint32_t COLUMNS = 35;
constexpr uint32_t ROWS = 25;

}  // namespace

Display* OpenDisplay(int modeId, uint32_t width, uint32_t height, Vessel* vessel) {
    World& w = TheWorld();
    const Mode* mode = ModeById(modeId);
    if (!mode || !mode->proc) return nullptr;
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) return nullptr;
    if (!vessel) vessel = w.focus;
    else if (IndexOf(vessel) < 0) return nullptr;
    const MsgProc proc = mode->proc;
    // The procedure is told which display opens (its own index, the lowest one not open), not the mode.
    int index = 0;
    while (std::any_of(w.displays.begin(), w.displays.end(), [index](const auto& d) { return d->index == index; })) ++index;
    MFD* object = OpenDisplayObject(proc, static_cast<UINT>(index), width, height, InterfaceOf(vessel));
    if (!object) return nullptr;
    auto d = std::make_unique<Display>();
    d->modeId = modeId;
    d->index = index;
    d->width = width;
    d->height = height;
    d->proc = proc;
    d->object = object;
    // Only now, after the procedure returned: the cell size and the host's record.
    PlaceDisplayObject(object, width / COLUMNS, height / ROWS, d.get());
    w.displays.push_back(std::move(d));
    return w.displays.back().get();
}

void CloseDisplay(Display* display) {
    auto& displays = TheWorld().displays;
    auto it = std::find_if(displays.begin(), displays.end(), [display](const auto& d) { return d.get() == display; });
    if (it == displays.end()) return;
    std::unique_ptr<Display> gone = std::move(*it);
    displays.erase(it);
    gone->closing = true;
    DeleteDisplayObject(gone->object);
}

void CloseDisplaysOf(void* handle) {
    std::vector<Display*> doomed;
    for (const auto& d : TheWorld().displays)
        if (CodeIn(reinterpret_cast<const void*>(d->proc), handle)) doomed.push_back(d.get());
    for (Display* d : doomed) CloseDisplay(d);
}

MFD* DisplayObject(Display* display) { return Live(display); }
uint32_t DisplayWidth(Display* display) { return Live(display) ? display->width : 0; }
uint32_t DisplayHeight(Display* display) { return Live(display) ? display->height : 0; }
uint32_t CellWidth(Display* display) { return Live(display) ? display->width / COLUMNS : 0; }
uint32_t CellHeight(Display* display) { return Live(display) ? display->height / ROWS : 0; }

bool TakeRedrawRequest(Display* display) {
    if (!Live(display)) return false;
    const bool requested = display->redrawRequested;
    display->redrawRequested = false;
    return requested;
}

bool PressKey(Display* display, DWORD key) {
    MFD* object = Live(display);
    return object && ObjectConsumeKey(object, key);
}

bool PressButton(Display* display, int button, int event) {
    MFD* object = Live(display);
    return object && ObjectConsumeButton(object, button, event);
}

const char* ButtonLabel(Display* display, int button) {
    MFD* object = Live(display);
    return object ? ObjectButtonLabel(object, button) : nullptr;
}

int ButtonMenu(Display* display, const MFDBUTTONMENU** menu) {
    MFD* object = Live(display);
    return object ? ObjectButtonMenu(object, menu) : 0;
}

}  // namespace host
