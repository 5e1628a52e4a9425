// The sound events file reader. One reader serves a file and text in memory alike: it pulls bytes from
// a small source and cuts them into lines as a C text-mode line read with a 50-byte buffer does. It
// writes only the table it is given.
#include "core/sound_events_reader.h"

#include "core/decimal_number.h"
#include "host/host_file.h"

#include <stdio.h>
#include <string.h>

namespace {

constexpr int END_OF_SOURCE = -1;
constexpr int NO_BYTE = -2;
constexpr int MAX_LINE_CHARACTERS = SOUND_FILE_NAME_SIZE - 1;   // 49 per read, and the terminator

// A file or a buffer, read one byte at a time, with one byte of look-ahead for CR LF.
struct ByteSource {
    FILE* file;          // null when reading memory
    const char* text;    // memory: the bytes, NULs included
    size_t size;
    size_t position;
    int pending;         // the byte read ahead, or NO_BYTE
    size_t taken;        // bytes handed to the reader (a byte read ahead only once it is handed on)
};

int FetchByte(ByteSource& source)
{
    if (source.file != nullptr) {
        int c = getc(source.file);
        return c == EOF ? END_OF_SOURCE : c;
    }
    if (source.position >= source.size) return END_OF_SOURCE;
    return static_cast<unsigned char>(source.text[source.position++]);
}

int NextByte(ByteSource& source)
{
    int c = source.pending;
    if (c == NO_BYTE) c = FetchByte(source);
    source.pending = NO_BYTE;
    if (c != END_OF_SOURCE) ++source.taken;
    return c;
}

int PeekByte(ByteSource& source)
{
    if (source.pending == NO_BYTE) source.pending = FetchByte(source);
    return source.pending;
}

struct LineReader {
    ByteSource source;
    bool endMet;         // a read has run into the end; every later read gives empty text
    bool cutLine;        // the last read stopped at 49 characters inside a line
    int line;            // the file's line of the next byte, 1-based
    int lastLine;        // the file's line of the last byte taken; 0 before any
    SoundEventsReadObserver observer;
    void* context;
};

// One read: up to 49 characters up to the next LF, which is consumed and not stored; a CR directly
// before an LF is dropped and does not count. The rest of a longer line is what the next read gets.
// NULs are stored like any byte, so the line as text ends at the first of them. Returns the file's
// line the read took its characters from, 0 when it found the end at once.
int ReadLine(LineReader& reader, char (&line)[SOUND_FILE_NAME_SIZE], int record, int field)
{
    const bool continued = reader.cutLine;
    const int startLine = reader.line;
    bool anyByte = false;
    int length = 0;
    reader.cutLine = false;
    while (!reader.endMet) {
        if (length == MAX_LINE_CHARACTERS) {
            reader.cutLine = true;
            break;
        }
        int c = NextByte(reader.source);
        if (c == END_OF_SOURCE) {
            reader.endMet = true;
            break;
        }
        anyByte = true;
        reader.lastLine = reader.line;
        if (c == '\n') {
            ++reader.line;
            break;
        }
        if (c == '\r' && PeekByte(reader.source) == '\n') {
            NextByte(reader.source);
            ++reader.line;
            break;
        }
        line[length++] = static_cast<char>(c);
    }
    line[length] = '\0';
    const int fileLine = anyByte ? startLine : 0;
    if (reader.observer != nullptr) {
        SoundEventsRead read = {record, field, fileLine, length, continued && anyByte ? 1 : 0,
                                reader.endMet ? 1 : 0, line};
        reader.observer(reader.context, &read);
    }
    return fileLine;
}

// The line where a check failed: that of the read, or the file's last line when the read found the end.
int StopLine(const LineReader& reader, int readLine) { return readLine > 0 ? readLine : reader.lastLine; }

// The line's text up to its first NUL; the rest of the field is cleared.
void CopyFileName(char (&fileName)[SOUND_FILE_NAME_SIZE], const char (&line)[SOUND_FILE_NAME_SIZE])
{
    size_t length = strnlen(line, MAX_LINE_CHARACTERS);
    memcpy(fileName, line, length);
    memset(fileName + length, 0, SOUND_FILE_NAME_SIZE - length);
}

SoundEventsResult Stop(const LineReader& reader, SoundEventsStop stop, int record, int count, int line)
{
    const bool refused = stop == SOUND_EVENTS_WINDOW || stop == SOUND_EVENTS_CHANNEL || stop == SOUND_EVENTS_NOT_OPENED;
    SoundEventsResult result = {refused ? 0 : count, refused ? 1 : 0, stop, record, line, reader.source.taken};
    return result;
}

// Records of six lines into table->events from index 0. The end of the input is tested only after a
// record's sixth line, so a record cut short by the end is completed with empty lines.
SoundEventsResult ReadRecords(LineReader& reader, SoundEventTable* table)
{
    char text[SOUND_FILE_NAME_SIZE];
    for (int n = 0;; ++n) {
        if (n == MAX_SOUND_EVENTS) return Stop(reader, SOUND_EVENTS_TWENTY, n, n, reader.line);
        SoundEvent& event = table->events[n];
        ReadLine(reader, text, n, 1);                              // 1: label
        ReadLine(reader, text, n, 2);                              // 2
        event.windowStart = ParseDecimal(text);
        int endLine = ReadLine(reader, text, n, 3);                // 3
        event.windowEnd = ParseDecimal(text);
        ReadLine(reader, text, n, 4);                              // 4
        if (event.windowEnd > event.windowStart)
            return Stop(reader, SOUND_EVENTS_WINDOW, n, n, StopLine(reader, endLine));
        CopyFileName(event.fileName, text);
        int channelLine = ReadLine(reader, text, n, 5);            // 5
        event.channel = TruncateToInt32(ParseDecimal(text));
        if (event.channel > 1) return Stop(reader, SOUND_EVENTS_CHANNEL, n, n, StopLine(reader, channelLine));
        ReadLine(reader, text, n, LINES_PER_RECORD);               // 6: separator
        if (reader.endMet) return Stop(reader, SOUND_EVENTS_END, n, n + 1, reader.lastLine);
    }
}

LineReader MakeReader(FILE* file, const char* text, size_t size, SoundEventsReadObserver observer, void* context)
{
    LineReader reader = {{file, text, size, 0, NO_BYTE, 0}, false, false, 1, 0, observer, context};
    return reader;
}

SoundEventsResult NotOpened()
{
    SoundEventsResult result = {0, 1, SOUND_EVENTS_NOT_OPENED, 0, 0, 0};
    return result;
}

}  // namespace

SoundEventsResult ReadSoundEventsFile(const char* hostPath, SoundEventTable* table,
                                      SoundEventsReadObserver observer, void* context)
{
    if (table == nullptr) return NotOpened();
    FILE* file = OpenHostFile(hostPath);
    if (file == nullptr) return NotOpened();
    LineReader reader = MakeReader(file, nullptr, 0, observer, context);
    SoundEventsResult result = ReadRecords(reader, table);
    fclose(file);
    return result;
}

SoundEventsResult ReadSoundEventsText(const char* text, size_t size, SoundEventTable* table,
                                      SoundEventsReadObserver observer, void* context)
{
    if (text == nullptr || table == nullptr) return NotOpened();
    LineReader reader = MakeReader(nullptr, text, size, observer, context);
    return ReadRecords(reader, table);
}

int AdoptSoundEventsResult(SoundEventTable* table, const SoundEventsResult& result)
{
    if (table != nullptr) table->count = result.count;
    return result.refused ? -1 : result.count;
}
