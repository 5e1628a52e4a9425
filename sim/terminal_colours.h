// Colour pairs for the page's GDI colours in the terminal: 24-bit where the terminal has direct colour,
// the nearest of 256 otherwise, 8 as a last resort; none at all when colour is off.
#pragma once

#include <windows.h>

#include <vector>

class TerminalColours {
public:
    void Init(bool enabled);   // after initscr
    // The colour pair for a text colour on a background; 0 when colour is off.
    int Pair(COLORREF fg, COLORREF bg);
    bool Enabled() const { return enabled_; }
    bool Direct() const { return direct_; }

private:
    int Colour(COLORREF c) const;
    bool enabled_ = false, direct_ = false;
    int colours_ = 8;
    struct Entry {
        COLORREF fg, bg;
        int pair;
    };
    std::vector<Entry> pairs_;
};

// The nearest colour of the xterm 256-colour palette (16 to 255).
int Nearest256(COLORREF colour);
