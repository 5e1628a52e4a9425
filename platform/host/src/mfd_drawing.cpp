// What the host draws around a display object: the device context it prepares for each redraw, and
// the title. Every object created here is deleted before the call returns.
#include "gdi/gdi_device.h"
#include "world.h"

namespace host {

namespace {

// Font 0 of the host's MFDs: its default font, one cell per character.
HFONT CreateDefaultFont(uint32_t cw, uint32_t ch) {
    return CreateFontA(static_cast<int>(ch), static_cast<int>(cw), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH,
                       DEFAULT_MFD_FONT_FACE);
}

// Pen 0 of the host's MFDs: its default pen.
HPEN CreateDefaultPen() { return CreatePen(PS_SOLID, 1, MFD_GREEN); }

}  // namespace

void Redraw(Display* display, HDC hdc) {
    MFD* object = DisplayObject(display);
    if (!object || !hdc) return;
    gdi::Clear(hdc, RGB(0, 0, 0));
    SetTextColor(hdc, MFD_GREEN);
    HFONT font = CreateDefaultFont(CellWidth(display), CellHeight(display));
    HGDIOBJ previousFont = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    HPEN pen = CreateDefaultPen();
    SelectObject(hdc, pen);
    UpdateDisplayObject(object, hdc);
    // As the host leaves it: the null pen and the null brush; the font it made goes back out too.
    SelectObject(hdc, GetStockObject(NULL_PEN));
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    SelectObject(hdc, previousFont);
    DeleteObject(pen);
    DeleteObject(font);
}

}  // namespace host

// Leaves the device context as it found it: the caller's font, colour, mode and alignment.
void MFD::Title(HDC hDC, const char* title) const {
    if (!hDC || !title) return;
    HFONT font = host::CreateDefaultFont(cw, ch);
    HGDIOBJ previousFont = SelectObject(hDC, font);
    const COLORREF previousColour = SetTextColor(hDC, host::TITLE_COLOUR);
    const int previousMode = SetBkMode(hDC, TRANSPARENT);
    const UINT previousAlign = SetTextAlign(hDC, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    TextOutA(hDC, static_cast<int>(cw / 2), 0, title, lstrlenA(title));
    SetTextAlign(hDC, previousAlign);
    SetBkMode(hDC, previousMode);
    SetTextColor(hDC, previousColour);
    SelectObject(hDC, previousFont);
    DeleteObject(font);
}
