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

// The same font the host selects before it calls Draw.
void PageDisplay::Prepare(HDC hdc)
{
    font_ = CreateFontA(static_cast<int>(host::CellHeight(display_)), static_cast<int>(host::CellWidth(display_)),
                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH, host::DEFAULT_MFD_FONT_FACE);
    previous_ = SelectObject(hdc, font_);
    SetTextColor(hdc, host::TITLE_COLOUR);
    SetBkMode(hdc, TRANSPARENT);
}

void PageDisplay::Release(HDC hdc)
{
    SelectObject(hdc, previous_);
    DeleteObject(font_);
    font_ = nullptr;
}

}  // namespace bench
