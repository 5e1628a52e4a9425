// The MFD base class: cell size from the display size, and base operations that decline everything.
// Defined here, out of line, so that its vtable and type information live in the host library.
#include "world.h"

namespace host {

const char DEFAULT_MFD_FONT_FACE[] = "Courier New";

}  // namespace host

namespace {

// The page has room for about 35 columns and 25 rows of the default font.
constexpr DWORD COLUMNS = 35;
constexpr DWORD ROWS = 25;

}  // namespace

MFD::MFD(DWORD w, DWORD h, VESSEL* vessel) : W(w), H(h), cellW(w / COLUMNS), cellH(h / ROWS), pV(vessel) {}

MFD::~MFD() = default;

void MFD::Draw(HDC) {}
bool MFD::ConsumeKeyBuffered(DWORD) { return false; }
bool MFD::ConsumeKeyImmediate(char*) { return false; }
bool MFD::ConsumeButton(int, int) { return false; }
char* MFD::ButtonLabel(int) { return nullptr; }
int MFD::ButtonMenu(const MFDBUTTONMENU**) const { return 0; }
bool MFD::ReadStatus(FILEHANDLE) { return false; }
void MFD::WriteStatus(FILEHANDLE) const {}
void MFD::StoreStatus() const {}
void MFD::RecallStatus() {}

void MFD::InvalidateDisplay() {
    host::Display* d = host::DisplayOf(this);
    if (!d) return;   // not (yet) a display the host shows
    d->redrawRequested = true;
    host::HostEvent e = host::NewEvent(host::HostEvent::RedrawRequested);
    e.display = d;
    host::Report(e);
}
