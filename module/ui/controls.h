// The six buttons of the mode, the keys behind them and the button menu.
#pragma once

#include "orbiter_api.h"

class RozezUZA;

constexpr int BUTTON_COUNT = 6;

// Host keyboard codes (PC set-1 scan codes) of the six keys, in button order.
constexpr DWORD KEY_RUN_STOP = 31;       // S
constexpr DWORD KEY_NEXT_LINE = 13;      // = (plus)
constexpr DWORD KEY_PREVIOUS_LINE = 12;  // -
constexpr DWORD KEY_SELECT = 53;         // /
constexpr DWORD KEY_INPUT_VALUE = 38;    // L
constexpr DWORD KEY_SOUND_EVENTS = 18;   // E

// In button order, BUTTON_COUNT entries each.
extern const DWORD BUTTON_KEYS[];
extern const char* const BUTTON_LABELS[];
extern const MFDBUTTONMENU BUTTON_MENU[];

constexpr int INPUT_BOX_WIDTH = 20;      // characters visible in an input box
extern const char SOUND_EVENTS_BOX_TITLE[];

// The display's buttons and keys (RozezUZA's members hand over to these). A key acts on the focus
// slot; true when it is one of the mode's keys (E, which opens the events box, reports false).
bool HandleDisplayKey(RozezUZA& display, DWORD key);
// A left press of button bt is its key; anything else is not consumed.
bool HandleDisplayButton(RozezUZA& display, int bt, int event);
// The button's label, null for no button.
char* DisplayButtonLabel(int bt);
// Points menu (when not null) at the button menu; returns BUTTON_COUNT.
int DisplayButtonMenu(const MFDBUTTONMENU** menu);
