// The sound events file reader: records of six lines (label, window start, window end, wave path,
// channel, separator) read into a table its caller gives it, with a result that says how many records
// were read and where and why the reading stopped. It touches no module-wide state.
#pragma once

#include "core/slot_tables.h"

#include <stddef.h>

constexpr int LINES_PER_RECORD = 6;   // label, window start, window end, wave path, channel, separator

// Why the reading stopped.
enum SoundEventsStop {
    SOUND_EVENTS_END = 0,          // the end of the file was met during the last record read
    SOUND_EVENTS_TWENTY = 1,       // twenty records read; the rest of the file is not read
    SOUND_EVENTS_NOT_OPENED = 2,   // the file does not open (missing, not a regular file, not readable)
    SOUND_EVENTS_WINDOW = 3,       // a window end above its start: the whole file is refused
    SOUND_EVENTS_CHANNEL = 4,      // a channel above 1: the whole file is refused
};

struct SoundEventsResult {
    int count;             // records the caller adopts: those read, 0 when the file is refused
    int refused;           // 1 when the file did not open or holds an invalid record
    SoundEventsStop stop;
    int record;            // the record being read when the reading stopped (0-based), or 20
    int line;              // the file's line where it stopped (1-based); 0: no line (did not open, empty)
    size_t bytes;          // bytes of the file taken by the reads
};

// One read of a line, as the reader made it: for a caller that explains a file.
struct SoundEventsRead {
    int record;            // 0-based
    int field;             // 1 to 6: the line of the record
    int line;              // the file's line this read took its characters from; 0: it found the end at once
    int length;            // characters taken (at most 49; NULs included)
    int continued;         // 1: it takes the rest of a line that the read before cut at 49 characters
    int endMet;            // 1: it ran into the end of the file
    const char* text;      // what it took, terminated (a NUL among the characters ends it as text)
};

// Called after every read; context is the caller's.
typedef void (*SoundEventsReadObserver)(void* context, const SoundEventsRead* read);

// Reads the file at a host path (backslashes, any letter case, relative to the working folder) into
// table->events from index 0; records after the last one read keep their contents. Does not write
// table->count. observer may be null.
SoundEventsResult ReadSoundEventsFile(const char* hostPath, SoundEventTable* table,
                                      SoundEventsReadObserver observer, void* context);

// The same reader over size bytes in memory (NULs included); text null: as a file that does not open.
SoundEventsResult ReadSoundEventsText(const char* text, size_t size, SoundEventTable* table,
                                      SoundEventsReadObserver observer, void* context);

// What the table's owner adopts: count = result.count; returns -1 for a refused file, else the count.
int AdoptSoundEventsResult(SoundEventTable* table, const SoundEventsResult& result);
