// The module's sound events: the default file at load and the pilot's files, read by the events file
// reader (sound_events_reader.h) into the module-wide SoundEventTable. The only writer of that table.
#pragma once

#include "core/sound_events_reader.h"

extern const char DEFAULT_SOUND_EVENTS_FILE[];   // host path of the events read at load

// Reads the file at a host path (backslashes, any letter case, relative to the working folder) into
// soundEventTable.events and adopts what was read (AdoptSoundEventsResult): count is the number of
// records read, 0 for a file that does not open or holds an invalid record. Returns the reader's whole
// answer.
SoundEventsResult LoadSoundEvents(const char* path);

// At load: LoadSoundEvents of the default file, and a copy of what it gave kept for the next two.
void LoadDefaultSoundEvents();
// The table as the load left it (RestoreDefaultSoundEvents puts it back without reading the file again,
// so the end of a session opens no file and allocates nothing).
void RestoreDefaultSoundEvents();
