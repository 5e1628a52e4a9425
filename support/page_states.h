// The display page in the states that the Windows and the Linux renderings are compared in, driven as
// the host drives a loaded module file: the same steps on both platforms give the same page.
#pragma once

#include "host/host_driver.h"

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>

namespace page_states {

struct PageState {
    const char* name;
    // Brings the focus vessel's sequence into the state, after the first draw of the display.
    void (*reach)(host::Display* display);
};

struct PageSize {
    uint32_t width, height;   // pixels
};

extern const PageState STATES[];
extern const size_t STATE_COUNT;
extern const PageSize SIZES[];
extern const size_t SIZE_COUNT;

// The host's time set to t, then one step of the module (the host's step with no time advance).
void StepAt(double t);
// The pilot's Inp key on the display, then the input box confirmed with text.
void Type(host::Display* display, const char* text);
// Coast 10 s, burn 5 s, main 80 %, entered at 100 s, then R/S: T-0 at 110 s, the burn ends at 115 s.
void StartRun(host::Display* display);

// "<state>_<width>x<height>", the stem of the files of one page.
std::string PageName(const PageState& state, PageSize size);

// What a renderer does around the drawing; either may be empty.
struct DrawHooks {
    std::function<void()> afterLoad;        // the module file has just been loaded
    std::function<void()> beforeLastDraw;   // the state is reached; the page's own redraw follows
};

// Loads the module file afresh (a first load: the page's first draw initialises it), opens a display
// of the mode for one vessel, draws it once, brings it into the state and draws it again on hdc; then
// closes the display and unloads the module. False with a message on failure.
bool DrawPage(const std::string& moduleFile, const PageState& state, PageSize size, HDC hdc,
              const DrawHooks& hooks, std::string* error);

}  // namespace page_states
