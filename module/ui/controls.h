// The six buttons of the mode, the keys behind them and the button menu.
#pragma once

#include "host/orbiter_api.h"

class RozezUZA;

constexpr int BUTTON_COUNT = 6;

// The six keys, in button order, by what they do.
constexpr DWORD KEY_RUN_STOP = OAPI_KEY_S;
constexpr DWORD KEY_NEXT_LINE = OAPI_KEY_EQUALS;   // = (plus)
constexpr DWORD KEY_PREVIOUS_LINE = OAPI_KEY_MINUS;
constexpr DWORD KEY_SELECT = OAPI_KEY_SLASH;
constexpr DWORD KEY_INPUT_VALUE = OAPI_KEY_L;
constexpr DWORD KEY_SOUND_EVENTS = OAPI_KEY_E;

// In button order, BUTTON_COUNT entries each.
extern const DWORD BUTTON_KEYS[];
extern const char* const BUTTON_LABELS[];
extern const MFDBUTTONMENU BUTTON_MENU[];

// The display's buttons and keys (RozezUZA's members hand over to these). A key acts on the focus
// slot through core's actions (core/pilot_actions.h); true when it is one of the mode's keys (E, which
// opens the events box, reports false).
bool HandleDisplayKey(RozezUZA& display, DWORD key);
// A left press of button bt is its key; anything else is not consumed.
bool HandleDisplayButton(RozezUZA& display, int bt, int event);
// The button's label, null for no button.
char* DisplayButtonLabel(int bt);
// Points menu (when not null) at the button menu; returns BUTTON_COUNT.
int DisplayButtonMenu(const MFDBUTTONMENU** menu);
