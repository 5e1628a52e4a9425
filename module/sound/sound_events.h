// The module's sound events: the default file at load and the pilot's files, read by the events file
// reader (sound_events_reader.h) into the module-wide SoundEventTable.
#pragma once

#include "sound_events_reader.h"

#include <stddef.h>

// Reads the file at a host path (backslashes, any letter case, relative to the working folder) into
// soundEventTable.events. Returns the number of records read (0 to 20), or -1 when the file does not
// open or a record is invalid. Does not write soundEventTable.count.
int LoadSoundEvents(const char* path);

// The same reader over text in memory (size bytes, may hold NULs).
int LoadSoundEventsFromText(const char* text, size_t size);

// count = result, or 0 when the result is -1; returns the result.
int AdoptSoundEvents(int result);
