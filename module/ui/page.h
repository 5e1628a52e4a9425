// The display page: its constants and the redraw.
#pragma once

#include <windows.h>

class RozezUZA;

extern const char PAGE_TITLE[];           // the page's title line
extern const char CLOCK_FONT_FACE[];      // the clock's face, an outside font; GDI substitutes it when missing
extern const char FUEL_USE_UNKNOWN[];     // shown for a fuel use that cannot be known

// One redraw of display on hdc with its cell size (RozezUZA::Update hands over to it): the title, the
// first-draw set-up, the frame, and the focus slot's page.
void DrawPage(RozezUZA& display, HDC hdc, DWORD cw, DWORD ch);
