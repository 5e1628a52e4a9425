// The input-box callbacks: typed values for the cursor line, and the name of a sound events file.
#pragma once

#include <stddef.h>

constexpr double MAX_TIME_ENTRY = 359999.0;    // s; 99 h 59 min 59 s
constexpr double MAX_THRUST_ENTRY = 100.0;     // percent
extern const char SOUND_EVENTS_FOLDER[];       // "sound\rozez_uza\", the folder of the typed names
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
