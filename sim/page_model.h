// What the page shows, decoded from the GDI calls a redraw recorded: every text at its cell with its
// colours, the filled panels, and from those the lamps, the clock, the figures and the sequence state.
// Fixed-size, so observing the page every step allocates nothing.
#pragma once

#include <gdi/gdi_device.h>

#include <vector>

enum class PageState { Unknown, Setup, Countdown, Burn };
const char* PageStateName(PageState state);   // "setup", "countdown", "burn", "unknown"

enum PageFont { FONT_HOST = 0, FONT_LARGE_CLOCK = 1, FONT_SMALL_CLOCK = 2 };

struct PageText {
    int col, row;          // cell, when onGrid
    bool onGrid;           // the origin is a cell's text origin (x = col*cellW + cellW/2, y = row*cellH)
    int x, y;              // pixels
    char text[40];         // cut to fit
    COLORREF fg, bg;
    bool opaque;           // drawn on its background box
    int font;              // PageFont
};

struct PagePanel {
    COLORREF colour;       // the brush it was filled with
    int count;
    POINT points[10];      // vertices in pixels
};

struct LineColours {
    bool found;
    COLORREF fg, bg;
};

constexpr int MAX_PAGE_TEXTS = 80;
constexpr int MAX_PAGE_PANELS = 10;

struct PageModel {
    int cellW, cellH;      // pixels
    PageText texts[MAX_PAGE_TEXTS];   // in drawing order
    int textCount;
    PagePanel panels[MAX_PAGE_PANELS];
    int panelCount;
    char title[40];
    bool drawn;            // the page's lamps were found at all
    bool setupLamp, runLamp, abortedLamp, ignitionLamp;   // lit
    LineColours coast, burn, main, hover;                 // the four labels' colours
    bool clockDark;        // no digits drawn (the edited value blinks)
    bool clockRunning;     // "88" in the hundredths: the time is running
    char clock[16];        // "HH:MM:SS.hh", with "88" while running; empty when dark
    char mainThrust[16], mainFuel[16], hoverThrust[16], hoverFuel[16];   // the figures as printed
    PageState state;
};

// Decodes the calls of one redraw. cellW and cellH: the display's character cell.
void DecodePage(const std::vector<gdi::Call>& calls, int cellW, int cellH, PageModel* page);
// The same, read in place from a recording device context's record.
void DecodePage(HDC recorder, int cellW, int cellH, PageModel* page);

// The text drawn last at a cell with a colour other than skipColour, or null.
const PageText* LastTextAt(const PageModel& page, int col, int row, COLORREF skipColour = CLR_INVALID);

// "white on selection blue", "black on lamp-off grey".
std::string DescribeColours(const LineColours& colours);
