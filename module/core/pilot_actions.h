// What the pilot does on the page, as the module's tables take it: the only writers of a slot's panel
// (cursor, highlights, selections, enabled groups), of its typed values and of the pilot's sound events
// files. The display's keys and input boxes (ui/) map onto these. Each acts on the focus vessel's slot
// and reconciles the tables with the host's list first (ControlledSlot), so it acts on that vessel's own
// records; without a slot it does nothing and reports so.
#pragma once

#include "core/slot_tables.h"

#include <stddef.h>

constexpr double MAX_TIME_ENTRY = 359999.0;    // s; 99 h 59 min 59 s
constexpr double MAX_THRUST_ENTRY = 100.0;     // percent

// The cursor lines that carry a value, 0 to VALUE_LINE_COUNT - 1 (the last cursor line carries none):
// the field of the sequence slot a typed value is stored in, and the largest value accepted there (the
// smallest is 0; both bounds are accepted).
struct ValueField {
    double SequenceSlot::*field;
    double maximum;                            // in the field's unit: s or percent
};
constexpr int VALUE_LINE_COUNT = CURSOR_LINES - 1;
extern const ValueField VALUE_FIELDS[];        // VALUE_LINE_COUNT lines, by cursor line

extern const char SOUND_EVENTS_FOLDER[];       // host path of the folder the typed names are read from
constexpr size_t SOUND_EVENTS_PATH_SIZE = 51;  // folder, name and terminator
constexpr size_t MAX_SOUND_EVENTS_NAME = 34;   // characters of a typed name that fit the path

// Moves the cursor one line down (direction > 0) or up, wrapping around; refused while a run lasts.
void PilotMoveCursor(int direction);
// Lines 0 and 1 are radio buttons for the clock, lines 2 and 3 check boxes for the engine groups.
void PilotSelectLine();
// Starts a run from setup, stops a countdown, or aborts a burn (RunOrStop). False without a slot.
bool PilotRunOrStop();
// Stores value on the cursor line (0 to 3) when it lies in the line's range, bounds included; false
// when refused (no slot, line 4, out of range), nothing stored.
bool PilotStoreValue(double value);
// Loads the sound events file of that name from the sound folder and adopts the result; false when the
// file did not load (all events are then off). Without a slot, or for a name that does not fit the path
// or would leave the sound folder (IsSoundEventsName), nothing is loaded or changed.
bool PilotLoadSoundEvents(const char* name);

// True for a name that fits the path and stays in the sound folder: no leading separator, no drive
// letter, no component of dots (and blanks) that could climb out.
bool IsSoundEventsName(const char* text);
