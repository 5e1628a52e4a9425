// Text colours of the page, as GDI colour values (red in the lowest byte).
#pragma once

#include <windows.h>

constexpr COLORREF COLOUR_WHITE = RGB(255, 255, 255);
constexpr COLORREF COLOUR_BLACK = RGB(0, 0, 0);
constexpr COLORREF COLOUR_LAMP_OFF = RGB(32, 32, 32);      // lamp-off grey
constexpr COLORREF COLOUR_CURSOR = RGB(128, 128, 128);     // cursor grey
constexpr COLORREF COLOUR_SETUP = RGB(0, 151, 0);          // setup green
constexpr COLORREF COLOUR_RED = RGB(255, 0, 0);
constexpr COLORREF COLOUR_SELECTION = RGB(0, 0, 255);      // selection blue
constexpr COLORREF COLOUR_FIGURE = RGB(0, 192, 0);         // figure green
constexpr COLORREF COLOUR_ABORT = RGB(192, 192, 0);        // abort yellow
constexpr COLORREF COLOUR_IGNITION = RGB(216, 93, 0);      // ignition orange
constexpr COLORREF COLOUR_SEGMENT = RGB(16, 16, 16);       // segment grey: the clock's unlit segments
constexpr COLORREF COLOUR_DIM_RED = RGB(192, 0, 0);

// A text colour on a background box.
struct ColourPair {
    COLORREF text;
    COLORREF background;
};

constexpr ColourPair LAMP_OFF_PAIR = {COLOUR_BLACK, COLOUR_LAMP_OFF};
