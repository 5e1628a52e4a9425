#include "ui/rozez_uza.h"

#include "core/display_state.h"
#include "ui/clock.h"
#include "ui/controls.h"
#include "ui/page.h"

#include <stdlib.h>

// Fields of the clock are left unset: every redraw calls SetClock before it reads them.
RozezUZA::RozezUZA(DWORD width, DWORD height, VESSEL* vessel) : MFD(width, height, vessel)
{
    // Opening any display restarts the blink phase of all of them.
    DisplayOpened(width);
}

RozezUZA::~RozezUZA() = default;

void* RozezUZA::operator new(size_t size) noexcept
{
    return malloc(size);
}

void RozezUZA::operator delete(void* storage) noexcept
{
    free(storage);
}

void RozezUZA::Update(HDC hdc)
{
    DrawPage(*this, hdc, cw, ch);
}

bool RozezUZA::ConsumeKeyBuffered(DWORD key)
{
    return HandleDisplayKey(*this, key);
}

bool RozezUZA::ConsumeButton(int bt, int event)
{
    return HandleDisplayButton(*this, bt, event);
}

char* RozezUZA::ButtonLabel(int bt)
{
    return DisplayButtonLabel(bt);
}

int RozezUZA::ButtonMenu(const MFDBUTTONMENU** menu) const
{
    return DisplayButtonMenu(menu);
}

void RozezUZA::SetClock(double seconds)
{
    SplitClockTime(seconds, clockHours, clockMinutes, clockSeconds, clockHundredths);
}
