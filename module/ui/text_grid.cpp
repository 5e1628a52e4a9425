#include "ui/text_grid.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

int32_t gridCellWidth = 0;
int32_t gridCellHeight = 0;

void SetupTextGrid(HDC hdc, int32_t cellWidth, int32_t cellHeight)
{
    gridCellWidth = cellWidth;
    gridCellHeight = cellHeight;
    SetTextAlign(hdc, TA_UPDATECP);
    MoveToCell(hdc, 0, 0);
}

POINT GetCurrentPosition(HDC hdc)
{
    // GDI hands back the old position only when it moves; move back there at once.
    POINT previous{0, 0};
    MoveToEx(hdc, 0, 0, &previous);
    MoveToEx(hdc, previous.x, previous.y, nullptr);
    return previous;
}

void MoveToCell(HDC hdc, int32_t column, int32_t row)
{
    POINT target{0, 0};
    if (column < 0 || row < 0) target = GetCurrentPosition(hdc);
    if (column >= 0) target.x = column * gridCellWidth + gridCellWidth / 2;
    if (row >= 0) target.y = row * gridCellHeight;
    MoveToEx(hdc, target.x, target.y, nullptr);
}

void SetTextTransparent(HDC hdc, COLORREF textColour)
{
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, textColour);
}

void SetTextOpaque(HDC hdc, COLORREF textColour, COLORREF backgroundColour)
{
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, backgroundColour);
    SetTextColor(hdc, textColour);
}

void PrintAtCell(HDC hdc, int32_t column, int32_t row, const char* format, ...)
{
    char text[PRINT_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    const char* plain = format[0] == '%' && format[1] == 's' && format[2] == '\0' ? va_arg(args, const char*) : nullptr;
    if (plain != nullptr) {
        // Most of the page is plain text: copied directly, cut to the buffer and terminated, as below.
        size_t length = 0;
        for (; length < sizeof text - 1 && plain[length] != '\0'; ++length) text[length] = plain[length];
        text[length] = '\0';
    } else {
        va_end(args);
        va_start(args, format);
        // vsnprintf cuts a longer result. The end is terminated here, not by it: msvcrt.dll's (the Windows
        // build's C runtime) leaves a result of the buffer's length or longer unterminated and gives -1.
        memset(text, 0, sizeof text);
        vsnprintf(text, sizeof text, format, args);
        text[sizeof text - 1] = '\0';
    }
    va_end(args);
    MoveToCell(hdc, column, row);
    // The coordinates are ignored: TA_UPDATECP draws at the current position.
    TextOutA(hdc, 0, 0, text, lstrlenA(text));
}

namespace {

constexpr int KEPT_NUMBERS = 8;   // the page prints seven numbers at most

// The texts of recent (format, value) pairs; the format is told apart by its address, the value by
// its bits (so -0 and 0 stay apart). Replaced round-robin.
struct KeptNumber {
    const char* format;
    unsigned char bits[sizeof(double)];
    char text[PRINT_BUFFER_SIZE];
};
KeptNumber keptNumbers[KEPT_NUMBERS];
int nextKeptNumber = 0;

}  // namespace

void PrintNumberAtCell(HDC hdc, int32_t column, int32_t row, const char* format, double value)
{
    const char* text = nullptr;
    for (int k = 0; k < KEPT_NUMBERS && text == nullptr; ++k) {
        const KeptNumber& kept = keptNumbers[k];
        if (kept.format == format && memcmp(kept.bits, &value, sizeof value) == 0) text = kept.text;
    }
    if (text == nullptr) {
        KeptNumber& kept = keptNumbers[nextKeptNumber];
        nextKeptNumber = (nextKeptNumber + 1) % KEPT_NUMBERS;
        kept.format = format;
        memcpy(kept.bits, &value, sizeof value);
        // As PrintAtCell formats: cut to the buffer and terminated here (see there).
        memset(kept.text, 0, sizeof kept.text);
        snprintf(kept.text, sizeof kept.text, format, value);
        kept.text[sizeof kept.text - 1] = '\0';
        text = kept.text;
    }
    MoveToCell(hdc, column, row);
    TextOutA(hdc, 0, 0, text, lstrlenA(text));
}
