/*
 * Opens a display of the module's mode for the object's lifetime and lends a device context the
 * host's drawing state. Each Prepare needs a Release on the same context before the next, as the
 * font and pen are held in single members.
 */
#include "page_display.h"

#include "mode_registration.h"

namespace bench {

PageDisplay::PageDisplay()
{
    MFDMODESPEC desc = {const_cast<char*>(MODE_NAME), MODE_KEY, RiderModeMessage};
    int mode = oapiRegisterMFDMode(desc);
    display_ = host::OpenDisplay(mode, PAGE_SIZE, PAGE_SIZE);
}

PageDisplay::~PageDisplay()
{
    if (display_ != nullptr) host::CloseDisplay(display_);
}

// As the host prepares a redraw before it calls Update.
void PageDisplay::Prepare(HDC hdc)
{
    SetTextColor(hdc, host::MFD_GREEN);
    font_ = CreateFontA(static_cast<int>(host::CellHeight(display_)), static_cast<int>(host::CellWidth(display_)),
                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH, host::DEFAULT_MFD_FONT_FACE);
    previous_ = SelectObject(hdc, font_);
    SetBkMode(hdc, TRANSPARENT);
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    pen_ = CreatePen(PS_SOLID, 1, host::MFD_GREEN);
    SelectObject(hdc, pen_);
}

void PageDisplay::Release(HDC hdc)
{
    // The stock pen and the earlier font replace ours first, because a GDI object must not be
    // deleted while still selected.
    SelectObject(hdc, GetStockObject(NULL_PEN));
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    SelectObject(hdc, previous_);
    DeleteObject(pen_);
    DeleteObject(font_);
    pen_ = nullptr;
    font_ = nullptr;
}

}  // namespace bench
