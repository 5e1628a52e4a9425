// Where text was drawn, as the real GDI drew it: every TextOutA that a loaded library imports from
// gdi32.dll goes through a recorder first, which notes the text's box (its origin, advance and the
// font's height, widened by glyph ink that overhangs the advance) and then draws with the real call.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct TextBox {
    int x, y;                 // the text's top-left corner, pixels
    int width, height;        // its advance and the font's height, pixels
    int inkLeft, inkRight;    // pixels of glyph ink beyond the left and the right edge
    std::string text;
};

// Routes library's imported TextOutA through the recorder. False when it imports none.
bool RecordTextOf(HMODULE library);

// The boxes recorded since the last call, and forgets them.
std::vector<TextBox> TakeTextBoxes();
