// The MFD base class's out-of-line members: construction (the cell size and the host's record stay 0
// until the host sets them after the mode's procedure returned) and the redraw request. The virtual
// destructor is defined here, so that the class's vtable and type information live in the host library.
#include "world.h"

namespace host {

const char DEFAULT_MFD_FONT_FACE[] = "Courier New";

}  // namespace host

MFD::MFD(DWORD w, DWORD h, VESSEL* vessel) : W(w), H(h), cw(0), ch(0), pV(vessel), hostInstrument(nullptr) {}

MFD::~MFD() = default;

void MFD::InvalidateDisplay() {
    host::Display* d = static_cast<host::Display*>(hostInstrument);
    if (!d || d->closing) return;   // not (yet, or no longer) a display the host shows
    d->redrawRequested = true;
    host::HostEvent e = host::NewEvent(host::HostEvent::RedrawRequested);
    e.display = d;
    host::Report(e);
}
