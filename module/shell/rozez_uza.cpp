#include "rozez_uza.h"

#include "core/slot_tables.h"

#include <stdlib.h>

// Fields of the clock are left unset: every redraw calls SetClock before it reads them.
RozezUZA::RozezUZA(DWORD width, DWORD height, VESSEL* vessel) : MFD(width, height, vessel)
{
    // Opening any display restarts the blink phase of all of them.
    blink = 0;
    lastBlinkToggle = oapiGetSimTime();
    mfdWidth = width;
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
