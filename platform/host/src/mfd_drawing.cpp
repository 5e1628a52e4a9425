// What the host draws around a display object: the default font for each redraw, and the title.
// Every object created here is deleted before the call returns.
#include "gdi/gdi_device.h"
#include "world.h"

namespace host {

namespace {

constexpr COLORREF DEFAULT_TEXT_COLOUR = RGB(0, 255, 0);

HFONT CreateDefaultFont(uint32_t cellW, uint32_t cellH) {
    return CreateFontA(static_cast<int>(cellH), static_cast<int>(cellW), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH,
                       DEFAULT_MFD_FONT_FACE);
}

}  // namespace

void Redraw(Display* display, HDC hdc) {
    MFD* object = DisplayObject(display);
    if (!object || !hdc) return;
    gdi::Clear(hdc, RGB(0, 0, 0));
    HFONT font = CreateDefaultFont(CellWidth(display), CellHeight(display));
    HGDIOBJ previous = SelectObject(hdc, font);
    SetTextColor(hdc, DEFAULT_TEXT_COLOUR);
    SetBkMode(hdc, TRANSPARENT);
    object->Draw(hdc);
    SelectObject(hdc, previous);
    DeleteObject(font);
}

}  // namespace host

// Leaves the device context as it found it: the caller's font, colour, mode and alignment.
void MFD::Title(HDC hDC, const char* title) const {
    if (!hDC || !title) return;
    HFONT font = host::CreateDefaultFont(cellW, cellH);
    HGDIOBJ previousFont = SelectObject(hDC, font);
    const COLORREF previousColour = SetTextColor(hDC, host::TITLE_COLOUR);
    const int previousMode = SetBkMode(hDC, TRANSPARENT);
    const UINT previousAlign = SetTextAlign(hDC, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    TextOutA(hDC, static_cast<int>(cellW / 2), 0, title, lstrlenA(title));
    SetTextAlign(hDC, previousAlign);
    SetBkMode(hDC, previousMode);
    SetTextColor(hDC, previousColour);
    SelectObject(hDC, previousFont);
    DeleteObject(font);
}
