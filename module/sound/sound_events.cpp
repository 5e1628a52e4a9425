// The sound events file reader. One reader serves a file and text in memory alike: it pulls bytes from
// a small source and cuts them into lines as a C text-mode line read with a 50-byte buffer does.
#include "sound_events.h"

#include "core/decimal_number.h"
#include "core/slot_tables.h"
#include "shell/host_file.h"

#include <stdio.h>
#include <string.h>

namespace {

constexpr int END_OF_SOURCE = -1;
constexpr int NO_BYTE = -2;
constexpr size_t MAX_LINE_CHARACTERS = SOUND_FILE_NAME_SIZE - 1;   // 49 per read, and the terminator

// A file or a buffer, read one byte at a time, with one byte of look-ahead for CR LF.
struct ByteSource {
    FILE* file;          // null when reading memory
    const char* text;    // memory: the bytes, NULs included
    size_t size;
    size_t position;
    int pending;         // the byte read ahead, or NO_BYTE
};

int NextByte(ByteSource& source)
{
    if (source.pending != NO_BYTE) {
        int c = source.pending;
        source.pending = NO_BYTE;
        return c;
    }
    if (source.file != nullptr) {
        int c = getc(source.file);
        return c == EOF ? END_OF_SOURCE : c;
    }
    if (source.position >= source.size) return END_OF_SOURCE;
    return static_cast<unsigned char>(source.text[source.position++]);
}

int PeekByte(ByteSource& source)
{
    if (source.pending == NO_BYTE) source.pending = NextByte(source);
    return source.pending;
}

struct LineReader {
    ByteSource source;
    bool endMet;   // a read has run into the end; every later read gives empty text
};

// One read: up to 49 characters up to the next LF, which is consumed and not stored; a CR directly
// before an LF is dropped and does not count. The rest of a longer line is what the next read gets.
// NULs are stored like any byte, so the line as text ends at the first of them.
void ReadLine(LineReader& reader, char (&line)[SOUND_FILE_NAME_SIZE])
{
    size_t length = 0;
    while (!reader.endMet && length < MAX_LINE_CHARACTERS) {
        int c = NextByte(reader.source);
        if (c == END_OF_SOURCE) {
            reader.endMet = true;
            break;
        }
        if (c == '\n') break;
        if (c == '\r' && PeekByte(reader.source) == '\n') {
            NextByte(reader.source);
            break;
        }
        line[length++] = static_cast<char>(c);
    }
    line[length] = '\0';
}

double ReadNumberLine(LineReader& reader)
{
    char line[SOUND_FILE_NAME_SIZE];
    ReadLine(reader, line);
    return ParseDecimal(line);
}

void SkipLine(LineReader& reader)
{
    char line[SOUND_FILE_NAME_SIZE];
    ReadLine(reader, line);
}

// The line's text up to its first NUL; the rest of the field is cleared.
void CopyFileName(char (&fileName)[SOUND_FILE_NAME_SIZE], const char (&line)[SOUND_FILE_NAME_SIZE])
{
    size_t length = strnlen(line, MAX_LINE_CHARACTERS);
    memcpy(fileName, line, length);
    memset(fileName + length, 0, SOUND_FILE_NAME_SIZE - length);
}

// Records of six lines into soundEventTable.events from index 0. The end of the input is tested only
// after a record's sixth line, so a record cut short by the end is completed with empty lines.
int ReadRecords(LineReader& reader)
{
    for (int n = 0;; ++n) {
        if (n == MAX_SOUND_EVENTS) return n;
        SoundEvent& event = soundEventTable.events[n];
        SkipLine(reader);                              // 1: label
        event.windowStart = ReadNumberLine(reader);    // 2
        event.windowEnd = ReadNumberLine(reader);      // 3
        char path[SOUND_FILE_NAME_SIZE];
        ReadLine(reader, path);                        // 4
        if (event.windowEnd > event.windowStart) return -1;
        CopyFileName(event.fileName, path);
        event.channel = TruncateToInt32(ReadNumberLine(reader));   // 5
        if (event.channel > 1) return -1;
        SkipLine(reader);                              // 6: separator
        if (reader.endMet) return n + 1;
    }
}

}  // namespace

int LoadSoundEvents(const char* path)
{
    FILE* file = OpenHostFile(path);
    if (file == nullptr) return -1;
    LineReader reader = {{file, nullptr, 0, 0, NO_BYTE}, false};
    int result = ReadRecords(reader);
    fclose(file);
    return result;
}

int LoadSoundEventsFromText(const char* text, size_t size)
{
    if (text == nullptr) return -1;
    LineReader reader = {{nullptr, text, size, 0, NO_BYTE}, false};
    return ReadRecords(reader);
}

int AdoptSoundEvents(int result)
{
    if (result < 0) {
        soundEventTable.count = 0;
    } else {
        soundEventTable.count = result < MAX_SOUND_EVENTS ? result : MAX_SOUND_EVENTS;
    }
    return result;
}
