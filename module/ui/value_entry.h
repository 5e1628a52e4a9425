// The input-box callbacks: typed values for the cursor line, and the name of a sound events file.
#pragma once

#include "core/slot_tables.h"

#include <stddef.h>

constexpr double MAX_TIME_ENTRY = 359999.0;    // s; 99 h 59 min 59 s
constexpr double MAX_THRUST_ENTRY = 100.0;     // percent

// The cursor lines that carry a value, 0 to VALUE_LINE_COUNT - 1 (the last cursor line carries none):
// the title of the line's input box, the field of the sequence slot a typed value is stored in, and
// the largest value accepted there (the smallest is 0; both bounds are accepted).
struct ValueLine {
    const char* boxTitle;
    double SequenceSlot::*field;
    double maximum;                            // in the field's unit: s or percent
};
constexpr int VALUE_LINE_COUNT = CURSOR_LINES - 1;
extern const ValueLine VALUE_LINES[];          // VALUE_LINE_COUNT lines, by cursor line

extern const char SOUND_EVENTS_FOLDER[];       // host path of the folder the typed names are read from
constexpr size_t SOUND_EVENTS_PATH_SIZE = 51;  // folder, name and terminator
constexpr size_t MAX_SOUND_EVENTS_NAME = 34;   // characters of a typed name that fit the path

// Stores the typed number on the focus slot's cursor line (0 to 3) when it lies in the line's range,
// bounds included; false when refused, nothing stored.
bool ValueInputCallback(void* id, char* text, void* userData);

// Loads the sound events file of that name from the sound folder and adopts the result; false when the
// file did not load (all events are then off). A name that does not fit the path or would leave the
// sound folder is refused without loading or changing anything.
bool SoundEventsInputCallback(void* id, char* text, void* userData);

// True for a name that fits the path and stays in the sound folder: no leading separator, no drive
// letter, no component of dots (and blanks) that could climb out.
bool IsSoundEventsName(const char* text);
