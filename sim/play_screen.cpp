/*
 * Draws the play screen with curses: the decoded page as a grid of character cells, the buttons,
 * keys and log to its right, and the status and input lines below. Open must come before any
 * drawing and Close gives the terminal back. Draw rebuilds the whole picture from the page model
 * and PlayStatus on each call, and the layout constants feed both the drawing and the size check
 * in Fits.
 */
#include "play_screen.h"

#include "key_names.h"
#include "text_escape.h"

#include <curses.h>

#include <algorithm>
#include <clocale>
#include <cstdio>

namespace {

constexpr int PAGE_LEFT = 1, PAGE_TOP = 1;   // where the page's cell (0, 0) stands on the screen
constexpr int SIDE_WIDTH = 62;               // the buttons, keys and log beside the page
constexpr int SIDE_HEIGHT = 24;              // their lines

// Even-odd test: counts the edges crossed going right from the point, an odd count meaning inside.
// In a square from (0, 0) to (10, 10), the point (5, 5) crosses just the edge at x = 10. The first
// condition passes over horizontal edges, so b.y - a.y is never 0 in the division.
bool Inside(const PagePanel& panel, double x, double y) {
    bool in = false;
    for (int i = 0, j = panel.count - 1; i < panel.count; j = i++) {
        const POINT& a = panel.points[i];
        const POINT& b = panel.points[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / static_cast<double>(b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Samples the centre of the cell: with 10 x 20 pixel cells, column 2, row 1 is tested at (25, 30).
// Where panels overlap, the one filled last wins.
COLORREF PanelAt(const PageModel& page, int col, int row) {
    double x = col * page.cellW + page.cellW / 2.0, y = row * page.cellH + page.cellH / 2.0;
    COLORREF colour = RGB(0, 0, 0);   // the host clears the display to black
    for (int i = 0; i < page.panelCount; ++i)
        if (Inside(page.panels[i], x, y)) colour = page.panels[i].colour;
    return colour;
}

}  // namespace

// Whole cells count, a partial one is dropped: 359 / 10 gives 35. The fixed figures stand in while
// the cell size is 0, which could not be divided by.
int PageColumns(const PageModel& page, int width) { return page.cellW > 0 ? width / page.cellW : 35; }
int PageRows(const PageModel& page, int height) { return page.cellH > 0 ? height / page.cellH : 25; }

int PlayScreen::NeededWidth(int cols) { return PAGE_LEFT + cols + 2 + SIDE_WIDTH; }
// The page needs a gap and two status lines below it: 25 rows give max(1 + 25 + 3, 1 + 24) = 29,
// while 10 rows give 25, set by the side column.
int PlayScreen::NeededHeight(int rows) { return std::max(PAGE_TOP + rows + 3, PAGE_TOP + SIDE_HEIGHT); }

void PlayScreen::Open(bool colour) {
    // Set before initscr, since curses takes its character encoding from the locale in force.
    std::setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    // Esc also begins the codes of function keys; the short delay, in milliseconds, makes a lone
    // Esc arrive promptly as cancel. The timeout lets getch return ERR after 30 ms without a key,
    // so Play::Loop goes on stepping and drawing.
    set_escdelay(25);
    timeout(30);
    colours_.Init(colour);
}

void PlayScreen::Close() { endwin(); }

// Not a pure check: when the terminal is too small, it replaces the screen with the notice, so the
// caller must not Draw afterwards.
bool PlayScreen::Fits(int cols, int rows) {
    const int needW = NeededWidth(cols), needH = NeededHeight(rows);
    if (COLS >= needW && LINES >= needH) return true;
    erase();
    mvprintw(0, 0, "rider-sim play needs a terminal of at least %d x %d characters; this one is %d x %d.", needW,
             needH, COLS, LINES);
    mvprintw(1, 0, "Enlarge it, or press q to quit.");
    refresh();
    return false;
}

void PlayScreen::Draw(const PageModel& page, host::Display* display, const PlayStatus& status) {
    erase();
    const int cols = PageColumns(page, static_cast<int>(host::DisplayWidth(display)));
    const int rows = PageRows(page, static_cast<int>(host::DisplayHeight(display)));
    DrawPage(page, cols, rows);
    DrawSide(display, cols, *status.log);
    DrawStatus(page, display, rows, status);
    refresh();
}

void PlayScreen::Put(int row, int col, const char* text, COLORREF fg, COLORREF bg, bool dim) {
    if (colours_.Enabled()) {
        attr_set(A_NORMAL, static_cast<short>(colours_.Pair(fg, bg)), nullptr);
    } else {
        // Without colour a lit lamp or a selected label stands out in reverse video.
        bool bright = GetRValue(bg) + GetGValue(bg) + GetBValue(bg) > 3 * 40;
        // The sum must exceed 120: RGB(40, 40, 40) stays plain, RGB(128, 0, 0) is reversed. dim
        // has an effect in this branch alone.
        attr_set((bright ? A_REVERSE : A_NORMAL) | (dim ? A_DIM : A_NORMAL), 0, nullptr);
    }
    mvaddstr(PAGE_TOP + row, PAGE_LEFT + col, text);
    // The side and status texts set no attributes themselves, so without this reset they would
    // take on the last cell's look.
    attr_set(A_NORMAL, 0, nullptr);
}

void PlayScreen::DrawPage(const PageModel& page, int cols, int rows) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            COLORREF panel = PanelAt(page, c, r);
            Put(r, c, " ", panel, panel);
        }
    }
    for (int i = 0; i < page.textCount; ++i) {
        const PageText& t = page.texts[i];
        // Undoes the origin x = col * cellW + cellW / 2 and rounds to a cell: with cellW 10, x =
        // 37 gives 32 / 10 = 3.
        int col = t.onGrid ? t.col : (t.x - page.cellW / 2) / std::max(1, page.cellW);
        int row = t.onGrid ? t.row : t.y / std::max(1, page.cellH);
        if (col < 0 || row < 0 || row >= rows) continue;
        std::string text(t.text);
        // Cut at the page's right edge so it cannot run into the side column: 5 characters at
        // column 33 of 35 keep 2.
        if (col + static_cast<int>(text.size()) > cols) text.resize(static_cast<size_t>(std::max(0, cols - col)));
        // The clock face draws its unlit segments as '@': an 8 in the segment colour, and without colour
        // a dim '-', so a dark clock reads as dark and not as text.
        bool unlit = t.font != FONT_HOST && text.find_first_not_of('@') == std::string::npos;
        if (unlit) {
            for (char& c : text) c = colours_.Enabled() ? '8' : '-';
        }
        // Transparent text: each character on the panel beneath it.
        if (t.opaque) {
            Put(row, col, text.c_str(), t.fg, t.bg, unlit);
        } else {
            for (size_t k = 0; k < text.size(); ++k) {
                char one[2] = {text[k], 0};
                Put(row, col + static_cast<int>(k), one, t.fg, PanelAt(page, col + static_cast<int>(k), row), unlit);
            }
        }
    }
}

void PlayScreen::DrawSide(host::Display* display, int cols, const std::deque<std::string>& log) {
    int left = PAGE_LEFT + cols + 2;
    const MFDBUTTONMENU* menu = nullptr;
    int items = host::ButtonMenu(display, &menu);
    mvprintw(PAGE_TOP, left, "Buttons (F1-F6 or 1-6)   keys");
    for (int b = 0; b < 6; ++b) {
        const char* label = host::ButtonLabel(display, b);
        const char* line = menu && b < items && menu[b].line1 ? menu[b].line1 : "";
        mvprintw(PAGE_TOP + 2 + 2 * b, left, "[F%d] %-4s %-27s %s", b + 1, label ? label : "", line,
                 MODULE_KEYS[b].keyName);
    }
    int y = PAGE_TOP + 15;
    mvprintw(y++, left, "space pause   [ ] slower/faster   Tab next vessel   q quit");
    mvprintw(y++, left, "F7 save   F8 resume (save, end, resume the save)");
    y++;
    // Names and typed text come from outside: shown as the timeline shows them.
    for (const std::string& line : log) mvprintw(y++, left, "%s", EscapeControls(line).c_str());
}

void PlayScreen::DrawStatus(const PageModel& page, host::Display* display, int rows, const PlayStatus& status) {
    int y = PAGE_TOP + rows + 1;
    move(y, 0);
    clrtoeol();
    host::Vessel* focus = host::Focus();
    char hostClock[40] = "";
    // The host's clock restarts at 0 with a new session while status.time runs on, so it is shown
    // once it lags: at 120 s with the host at 20, " (host 20.00)" is added.
    if (status.time - host::SimTime() > 1e-9) std::snprintf(hostClock, sizeof hostClock, " (host %.2f)", host::SimTime());
    mvprintw(y, PAGE_LEFT, "t %10.2f s%s   x%g%s   focus %s (%d of %d)   %s", status.time, hostClock, status.speed,
             status.paused ? " PAUSED" : "", focus ? EscapeControls(host::NameOf(focus)).c_str() : "-",
             focus ? host::IndexOf(focus) + 1 : 0,
             host::VesselCount(), display ? PageStateName(page.state) : "no display of the mode open");
    move(y + 1, 0);
    clrtoeol();
    // The trailing '_' stands in for the cursor, which Open hides.
    if (host::InputBoxOpen())
        mvprintw(y + 1, PAGE_LEFT, "%s: %s_   (Enter takes it, Esc cancels)", host::InputBoxTitle().c_str(),
                 status.typed->c_str());
}
