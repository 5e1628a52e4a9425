#include "page_rules.h"

#include "orbiter_api.h"

#include <math.h>

ColourPair LineColours(bool selected, bool cursorOn, int32_t state, bool blinkOn)
{
    if (cursorOn) return {selected ? COLOUR_WHITE : COLOUR_BLACK, COLOUR_CURSOR};
    if (!selected) return LAMP_OFF_PAIR;
    if (state != STATE_BURN) return {COLOUR_WHITE, COLOUR_SELECTION};
    return blinkOn ? ColourPair{COLOUR_WHITE, COLOUR_RED} : LAMP_OFF_PAIR;
}

double ClockTime(const SequenceSlot& sequence, const PanelSlot& panel)
{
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

double GroupFuelUse(THGROUP_TYPE group, bool enabled, double level, double burnTime)
{
    VESSEL* vessel = oapiGetFocusInterface();
    const DWORD count = vessel->GetGroupThrusterCount(group);
    if (count == 0 || !enabled) return 0.0;
    const double isp = vessel->GetThrusterIsp(vessel->GetGroupThruster(group, 0));
    PROPELLANT_HANDLE propellant = oapiGetPropellantHandle(oapiGetFocusObject(), 0);
    if (propellant == nullptr) return NAN;
    const double efficiency = vessel->GetPropellantEfficiency(propellant);
    double thrust = 0.0;
    for (DWORD k = 0; k < count; ++k) thrust += vessel->GetThrusterMax(vessel->GetGroupThruster(group, k));
    if (isp * efficiency == 0.0) return NAN;
    const double timeLeft = burnTime > 0.0 ? burnTime : 0.0;
    const double use = timeLeft / (isp * efficiency) * thrust * level / 100.0;
    return isfinite(use) ? use : NAN;
}
