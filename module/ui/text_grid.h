// Text placed by character cells on the device context of one redraw. The grid's cell size is
// module-wide: each redraw sets it up from its own display, the last set-up wins.
#pragma once

#include <windows.h>

#include <stdint.h>

#if defined(__GNUC__)
#define RIDER_PRINTF_FORMAT(f, a) __attribute__((format(printf, f, a)))
#else
#define RIDER_PRINTF_FORMAT(f, a)
#endif

constexpr int PRINT_BUFFER_SIZE = 252;   // bytes of a formatted text, the terminator included

extern int32_t gridCellWidth;    // pixels; 0 until the first set-up
extern int32_t gridCellHeight;   // pixels; 0 until the first set-up

// Stores the cell size, makes text start at (and advance) the current position, moves to cell (0, 0).
void SetupTextGrid(HDC hdc, int32_t cellWidth, int32_t cellHeight);
// The current position, read without changing it.
POINT GetCurrentPosition(HDC hdc);
// Moves to the text origin of a cell: x = column * width + width / 2, y = row * height. A negative
// column keeps the current x, a negative row the current y.
void MoveToCell(HDC hdc, int32_t column, int32_t row);
// Text drawn over what is there, in colour.
void SetTextTransparent(HDC hdc, COLORREF textColour);
// Text drawn on a box of the background colour.
void SetTextOpaque(HDC hdc, COLORREF textColour, COLORREF backgroundColour);
// printf-style text at a cell, in the font and colours the device context holds; a result longer than
// PRINT_BUFFER_SIZE - 1 characters is cut to that length.
void PrintAtCell(HDC hdc, int32_t column, int32_t row, const char* format, ...)
    RIDER_PRINTF_FORMAT(4, 5);
// PrintAtCell(hdc, column, row, format, value) for a format of one double conversion. The text of the
// last few (format, value) pairs is kept, so a figure that did not change since the last redraw is
// not formatted again: the page shows the same few numbers redraw after redraw.
void PrintNumberAtCell(HDC hdc, int32_t column, int32_t row, const char* format, double value);
