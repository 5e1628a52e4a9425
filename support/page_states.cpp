// The states are reached by keys, typed values and steps only, so that they depend on nothing but the
// module file. The blink phase follows from the steps: it starts clear when the display opens (at 0 s)
// and toggles at a step 1 s or more after the last toggle.
#include "page_states.h"

#include "key_codes.h"
#include "vessel_desc.h"

namespace page_states {

namespace {

using rider_test::Ship;

}  // namespace

void StepAt(double t)
{
    host::SetSimTime(t);
    host::Step(0.0);
}

void Type(host::Display* display, const char* text)
{
    host::PressKey(display, keys::INPUT);
    host::ConfirmInputBox(text);
}

void StartRun(host::Display* display)
{
    host::SetSimTime(100.0);
    Type(display, "10");
    host::PressKey(display, keys::NEXT);
    Type(display, "5");
    host::PressKey(display, keys::NEXT);
    Type(display, "80");
    host::PressKey(display, keys::RUN_STOP);
}


const PageState STATES[] = {
    // The cursor on COAST in the clear phase: the clock is dark.
    {"first_draw", [](host::Display*) {}},
    // 83.25 s typed on COAST, in the lit phase (one step: blink set).
    {"setup_lit",
     [](host::Display* d) {
         Type(d, "83.25");
         StepAt(1.0);
     }},
    // 1.5 s before T-0, lit: RUN and IGNITION.
    {"countdown_ignition",
     [](host::Display* d) {
         StartRun(d);
         StepAt(108.5);
     }},
    // 2.75 s of the burn left; toggles at 110, 111 and 112.25: lit.
    {"burn_lit",
     [](host::Display* d) {
         StartRun(d);
         StepAt(110.0);
         StepAt(111.0);
         StepAt(112.25);
     }},
    // The same time left; toggles at 110 and 112.25: clear.
    {"burn_dark",
     [](host::Display* d) {
         StartRun(d);
         StepAt(110.0);
         StepAt(112.25);
     }},
    // R/S at ignition, lit: ABORTED.
    {"abort",
     [](host::Display* d) {
         StartRun(d);
         StepAt(110.0);
         host::PressKey(d, keys::RUN_STOP);
     }},
};
const size_t STATE_COUNT = sizeof STATES / sizeof STATES[0];

const PageSize SIZES[] = {{240, 200}, {512, 512}};
const size_t SIZE_COUNT = sizeof SIZES / sizeof SIZES[0];

std::string PageName(const PageState& state, PageSize size)
{
    return std::string(state.name) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

bool DrawPage(const std::string& moduleFile, const PageState& state, PageSize size, HDC hdc,
              const DrawHooks& hooks, std::string* error)
{
    host::Reset();
    host::Module* module = host::LoadModule(moduleFile, error);
    if (!module) return false;
    if (hooks.afterLoad) hooks.afterLoad();
    host::AddVessel(Ship());
    host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), size.width, size.height);
    if (!display) {
        host::UnloadModule(module);
        if (error) *error = moduleFile + ": no display of \"Rider MFD\" opens";
        return false;
    }
    host::Redraw(display, hdc);
    state.reach(display);
    if (hooks.beforeLastDraw) hooks.beforeLastDraw();
    host::Redraw(display, hdc);
    host::CloseDisplay(display);
    host::UnloadModule(module);
    host::Reset();
    return true;
}

}  // namespace page_states
