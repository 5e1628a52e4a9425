/*
 * Line colours and clock time come from ordered early returns: the first matching test wins, so
 * reordering them changes the page.
 */
#include "ui/page_rules.h"

ColourPair LineColours(bool selected, bool cursorOn, int32_t state, bool blinkOn)
{
    // Tested before selection and state, so a line under the cursor keeps a steady background even
    // during a burn.
    if (cursorOn) return {selected ? COLOUR_WHITE : COLOUR_BLACK, COLOUR_CURSOR};
    if (!selected) return LAMP_OFF_PAIR;
    if (state != STATE_BURN) return {COLOUR_WHITE, COLOUR_SELECTION};
    return blinkOn ? ColourPair{COLOUR_WHITE, COLOUR_RED} : LAMP_OFF_PAIR;
}

double ClockTime(const SequenceSlot& sequence, const PanelSlot& panel)
{
    // Highlights outrank showBurn: with only highlight[0] set and showBurn true, the result is
    // still coastTime.
    if (panel.highlight[1]) return sequence.burnTime;
    if (panel.highlight[0]) return sequence.coastTime;
    if (panel.showBurn) return sequence.burnTime;
    return sequence.coastTime;
}

bool ClockDark(const PanelSlot& panel, bool blinkOn)
{
    return (panel.highlight[0] || panel.highlight[1]) && !blinkOn;
}

bool ClockRunning(const SequenceSlot& sequence, const PanelSlot& panel)
{
    return (sequence.state == STATE_COUNTDOWN && panel.showCoast) ||
           (sequence.state == STATE_BURN && panel.showBurn);
}
