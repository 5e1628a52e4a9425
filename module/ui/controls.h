// The six buttons of the mode, the keys behind them and the button menu.
#pragma once

#include "orbiter_api.h"

constexpr int BUTTON_COUNT = 6;

// Host keyboard codes (PC set-1 scan codes) of the six keys, in button order.
constexpr DWORD KEY_RUN_STOP = 31;       // S
constexpr DWORD KEY_NEXT_LINE = 13;      // = (plus)
constexpr DWORD KEY_PREVIOUS_LINE = 12;  // -
constexpr DWORD KEY_SELECT = 53;         // /
constexpr DWORD KEY_INPUT_VALUE = 38;    // L
constexpr DWORD KEY_SOUND_EVENTS = 18;   // E

extern const DWORD BUTTON_KEYS[BUTTON_COUNT];
extern const char* const BUTTON_LABELS[BUTTON_COUNT];
extern const MFDBUTTONMENU BUTTON_MENU[BUTTON_COUNT];

constexpr int INPUT_BOX_WIDTH = 20;      // characters visible in an input box
constexpr int VALUE_LINES = 4;           // cursor lines 0 to 3 carry a value; line 4 none
extern const char* const VALUE_BOX_TITLES[VALUE_LINES];
extern const char SOUND_EVENTS_BOX_TITLE[];
