// What the page shows for a slot: the colours of its lines and lamps, and the clock's choice of time.
// Pure functions of the slot's records and the blink phase; the fuel-use figures, which read the
// vessel's thrusters, are the engine control's (core/engine_control.h).
#pragma once

#include "core/slot_tables.h"
#include "ui/page_colours.h"

// A line's label: selection flag, cursor on the line, sequence state, blink phase. Selected lines flash
// white on red during a burn.
ColourPair LineColours(bool selected, bool cursorOn, int32_t state, bool blinkOn);

// The time the clock shows: the line under the cursor first, then the selected line.
double ClockTime(const SequenceSlot& sequence, const PanelSlot& panel);
// The value being edited blinks: no digits while the cursor is on COAST or BURN and blink is clear.
bool ClockDark(const PanelSlot& panel, bool blinkOn);
// The clock counts a run down: the hundredths show "88" instead.
bool ClockRunning(const SequenceSlot& sequence, const PanelSlot& panel);
