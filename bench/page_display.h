// A display of the mode over the current world, opened as the host opens one, and a device context
// prepared as the host prepares one for a redraw (its default MFD font and pen, text colour, background
// mode, the null brush), so that the page's Update can be called on its own.
#pragma once

#include "host/host_driver.h"

namespace bench {

constexpr int PAGE_SIZE = 512;   // pixels, width and height of the display

class PageDisplay {
public:
    // Registers the module's mode with the host stand-in (after host::Reset) and opens a display of it
    // for the focus vessel.
    PageDisplay();
    ~PageDisplay();
    PageDisplay(const PageDisplay&) = delete;
    PageDisplay& operator=(const PageDisplay&) = delete;

    host::Display* Handle() const { return display_; }
    MFD* Object() const { return host::DisplayObject(display_); }
    // Selects the host's default font for the display's cell and its default pen into hdc, with its
    // text colour, background mode and the null brush; they stay selected until Release.
    void Prepare(HDC hdc);
    void Release(HDC hdc);

private:
    host::Display* display_ = nullptr;
    HFONT font_ = nullptr;
    HPEN pen_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace bench
