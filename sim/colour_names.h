// The page's colours by the names the module's developers use for them.
#pragma once

#include <windows.h>

#include <string>

namespace page_colour {
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF LAMP_OFF_GREY = RGB(32, 32, 32);
constexpr COLORREF CURSOR_GREY = RGB(128, 128, 128);
constexpr COLORREF SETUP_GREEN = RGB(0, 151, 0);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF SELECTION_BLUE = RGB(0, 0, 255);
constexpr COLORREF FIGURE_GREEN = RGB(0, 192, 0);
constexpr COLORREF ABORT_YELLOW = RGB(192, 192, 0);
constexpr COLORREF IGNITION_ORANGE = RGB(216, 93, 0);
constexpr COLORREF SEGMENT_GREY = RGB(16, 16, 16);
constexpr COLORREF DIM_RED = RGB(192, 0, 0);
}  // namespace page_colour

// "selection blue" for a page colour, "#rrggbb" for any other.
std::string ColourName(COLORREF colour);
