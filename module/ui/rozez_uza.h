// The display class of the mode: what the host calls on a display that shows "Rider MFD". It holds no
// sequence state; every operation finds the focus vessel's slot afresh, so closing, reopening or
// refocusing a display loses nothing, and it writes no table itself. Every member is defined in rozez_uza.cpp, where each of the
// host's calls hands over to one ui procedure, named beside it here.
#pragma once

#include "host/orbiter_api.h"

#include <stddef.h>

class RozezUZA : public MFD {
public:
    // Restarts the module-wide blink phase and makes width the frame's width (DisplayOpened).
    RozezUZA(DWORD width, DWORD height, VESSEL* vessel);
    ~RozezUZA() override;

    // A display's storage comes from the C library, so the module needs no C++ runtime for it. Without
    // memory the new-expression gives null and constructs nothing; the host's delete (through the
    // virtual destructor) hands the storage back here.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* storage) noexcept;

    void Update(HDC hdc) override;                               // DrawPage, ui/page.cpp
    bool ConsumeKeyBuffered(DWORD key) override;                 // HandleDisplayKey, ui/controls.cpp
    bool ConsumeButton(int bt, int event) override;              // HandleDisplayButton, ui/controls.cpp
    char* ButtonLabel(int bt) override;                          // DisplayButtonLabel, ui/controls.cpp
    int ButtonMenu(const MFDBUTTONMENU** menu) const override;   // DisplayButtonMenu, ui/controls.cpp

    // Splits a time in seconds into the four clock fields (SplitClockTime, ui/clock.cpp). Negative
    // times show as zero; a fraction of .995 or more shows 99 hundredths, as the field has room for two
    // digits only.
    void SetClock(double seconds);

    // The time the clock shows, split by SetClock; unset until the first redraw fills them.
    double clockSeconds;      // whole seconds, 0 to 59
    double clockMinutes;      // whole minutes, 0 to 59
    double clockHours;        // whole hours
    double clockHundredths;   // hundredths of a second, 0 to 99 (not rounded)
};
