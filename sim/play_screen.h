// play's terminal screen: the page as its character grid with its colours, panels and blinking, the
// six buttons with their labels and keys beside it, the log of what happened, and the status lines
// (time, speed, focus, state, the open input box as a prompt line).
#pragma once

#include "page_model.h"
#include "terminal_colours.h"

#include <host/host_driver.h>

#include <deque>
#include <string>

struct PlayStatus {
    double speed;                         // simulated seconds per real second
    bool paused;
    const std::string* typed;             // the text typed into the open box
    const std::deque<std::string>* log;   // the last lines of the log
    double time;                          // s of the run (the host's clock starts again in each session)
};

class PlayScreen {
public:
    // Takes the terminal (curses); colour unless told not to.
    void Open(bool colour);
    void Close();
    // The characters the screen needs for a page of cols x rows cells.
    static int NeededWidth(int cols);
    static int NeededHeight(int rows);
    // False, and the screen says so, when the terminal is smaller than a page of cols x rows needs.
    bool Fits(int cols, int rows);
    void Draw(const PageModel& page, host::Display* display, const PlayStatus& status);

private:
    void DrawPage(const PageModel& page, int cols, int rows);
    void DrawSide(host::Display* display, int cols, const std::deque<std::string>& log);
    void DrawStatus(const PageModel& page, host::Display* display, int rows, const PlayStatus& status);
    void Put(int row, int col, const char* text, COLORREF fg, COLORREF bg, bool dim = false);

    TerminalColours colours_;
};

// The page's cells across and down (35 x 25 before the first read).
int PageColumns(const PageModel& page, int width);
int PageRows(const PageModel& page, int height);
