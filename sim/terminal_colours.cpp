/*
 * Turns 24-bit GDI colours into curses colour numbers and hands out one curses pair for each text
 * and background combination. Init has to run first, because it records what the terminal can
 * show. Pair then searches its list, and on a miss has Colour convert both colours before it
 * registers a new pair.
 */
#include "terminal_colours.h"

#include <curses.h>

#include <cstdlib>

namespace {

int Square(int v) { return v * v; }

int Distance(int r, int g, int b, int r2, int g2, int b2) { return Square(r - r2) + Square(g - g2) + Square(b - b2); }

const int CUBE[6] = {0, 95, 135, 175, 215, 255};

int NearestStep(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(CUBE[i] - v) < std::abs(CUBE[best] - v)) best = i;
    return best;
}

}  // namespace

int Nearest256(COLORREF c) {
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    int ri = NearestStep(r), gi = NearestStep(g), bi = NearestStep(b);
    int cube = 16 + 36 * ri + 6 * gi + bi;
    int cubeDistance = Distance(r, g, b, CUBE[ri], CUBE[gi], CUBE[bi]);
    int grey = (r + g + b) / 3;
    // The grey ramp has 24 levels, 8 to 238 in steps of 10. For (100,100,100) the cube offers 95
    // at distance 75, while index 9 gives level 98 at distance 12, so the result is 241. A tie
    // goes to the cube.
    int gi2 = grey < 8 ? 0 : grey > 238 ? 23 : (grey - 8) / 10;
    int level = 8 + 10 * gi2;
    return Distance(r, g, b, level, level, level) < cubeDistance ? 232 + gi2 : cube;
}

void TerminalColours::Init(bool enabled) {
    enabled_ = enabled && has_colors();
    if (!enabled_) return;
    start_color();
    colours_ = COLORS;
    direct_ = COLORS >= 0x1000000;
}

int TerminalColours::Colour(COLORREF c) const {
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    if (direct_) return (r << 16) | (g << 8) | b;
    if (colours_ >= 256) return Nearest256(c);
    // Eight colours: the brightest channels decide; dark greys are black.
    int bits = (r > 96 ? COLOR_RED : 0) | (g > 96 ? COLOR_GREEN : 0) | (b > 96 ? COLOR_BLUE : 0);
    return bits;
}

int TerminalColours::Pair(COLORREF fg, COLORREF bg) {
    if (!enabled_) return 0;
    for (const Entry& e : pairs_)
        if (e.fg == fg && e.bg == bg) return e.pair;
    // Numbers start at 1 because curses keeps pair 0 for the terminal's default colours, which is
    // also the fallback once the pairs run out.
    int pair = static_cast<int>(pairs_.size()) + 1;
    if (pair >= COLOR_PAIRS) return 0;
    init_extended_pair(pair, Colour(fg), Colour(bg));
    pairs_.push_back(Entry{fg, bg, pair});
    return pair;
}
