/*
 * Reads one sound events file through ReadSoundEventsFile and reports what the module would make
 * of it: the records, warnings, a refusal if there is one, and a closing result. Collect keeps a
 * copy of each read, so the checks can compare the table's numbers with the lines they came from
 * and name a line in each message. The table, the result and the list of reads are filled once at
 * the start of Run, and the later steps work from them. Run also moves the working directory, so
 * the file is read and measured before the waves are looked up under the host root.
 */
#include "check_events.h"

#include "number_text.h"
#include "text_escape.h"

#include "host/host_file.h"
#include "core/sound_events_reader.h"

#include <cmath>
#include <cstdio>
#include <limits.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A read of exactly this length may have stopped in the middle of a line, which is why WarnLines
// and WarnAllZero compare lengths with it.
constexpr int LINE_LIMIT = SOUND_FILE_NAME_SIZE - 1;   // characters one read takes

// Indexed by the field number of a read, which counts from 1; slot 0 is a filler so that no index
// needs shifting.
const char* const FIELD_NAMES[LINES_PER_RECORD + 1] = {"", "label", "window start", "window end", "wave", "channel",
                                                       "separator"};

// These words go into the JSON "stop" and "reason" fields, so changing one changes the output that
// other programs may read.
const char* StopName(SoundEventsStop stop) {
    switch (stop) {
    case SOUND_EVENTS_END: return "end";
    case SOUND_EVENTS_TWENTY: return "twenty";
    case SOUND_EVENTS_NOT_OPENED: return "not opened";
    case SOUND_EVENTS_WINDOW: return "window";
    case SOUND_EVENTS_CHANNEL: return "channel";
    }
    return "?";
}

// Whether the module's number reading finds a number in the line: blanks, a sign, then a digit, or a
// point and a digit. Otherwise the line reads as 0.
bool HoldsNumber(const std::string& text) {
    size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || (text[p] >= '\t' && text[p] <= '\r'))) ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    // The bounds test is inside, so the caller may ask for the place after a point that ends the
    // line.
    auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    // For " -.5" the blank and the sign are passed, the point is met and the digit after it
    // counts: true. For "- 5" the place after the sign is a blank, and for "." nothing follows the
    // point: both false.
    return digit(p) || (p < text.size() && text[p] == '.' && digit(p + 1));
}

// One read of the reader, copied so that it outlives the callback. Records count from 0 and fields
// from 1. A line of 0 marks a read that found nothing left in the file, while a blank line has its
// real number and length 0.
struct Read {
    int record, field, line, length;
    bool continued, endMet;
    std::string text;   // what the read took, NULs included
    // Cut at the first NUL, as a C string would end; without one, find gives npos and the whole
    // text is taken.
    std::string AsText() const { return text.substr(0, text.find('\0')); }
};

// The context is the vector that Run passes in. Each read must add exactly one entry, in order,
// because ReadOf works out an entry's place from its record and field. The text is built from its
// length, so NULs inside a line survive.
void Collect(void* context, const SoundEventsRead* r) {
    static_cast<std::vector<Read>*>(context)->push_back(
        Read{r->record, r->field, r->line, r->length, r->continued != 0, r->endMet != 0,
             std::string(r->text, static_cast<size_t>(r->length))});
}

// What a host path names on the local file system, for a file that did not open.
std::string WhatIsThere(const std::string& hostPath) {
    char mapped[PATH_MAX];
    struct stat st;
    if (!MapHostPath(hostPath.c_str(), mapped, sizeof mapped)) return "its name is too long";
    // stat follows a link and lstat looks at the link itself, so a path that only lstat finds is
    // reported as a link to nothing.
    if (stat(mapped, &st) != 0) return lstat(mapped, &st) == 0 ? "a link to nothing" : "it does not exist";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISREG(st.st_mode) && access(mapped, R_OK) != 0) return "it may not be read";
    return "it is not a regular file";
}

// Gives -1 when the path does not map or stat fails. That is below any count of bytes read, so
// WarnRecords then says nothing about a rest of the file.
long long SizeOf(const std::string& hostPath) {
    char mapped[PATH_MAX];
    struct stat st;
    if (!MapHostPath(hostPath.c_str(), mapped, sizeof mapped) || stat(mapped, &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

// Serves one Run: the reads and the warning count only grow and are not reset, so a second Run on
// the same object would look up the first file's lines.
class Checker {
public:
    Checker(const std::string& file, const CheckEventsOptions& o) : file_(file), o_(o) {}
    int Run(const std::string& hostPath);

private:
    std::string At(int line) const { return file_ + ":" + std::to_string(line) + ": "; }
    void Say(const std::string& text, const JsonLine& json) const;
    void Warn(int line, int record, const std::string& message);
    const Read* ReadOf(int record, int field) const;
    int LineOfRecord(int record) const;
    int LastLine() const;
    void ListRecords(int count);
    void WarnLines(int records);
    void WarnWindows(int count);
    void WarnRecords(int count);
    bool IsAllZero(int record) const;
    void WarnAllZero(int record);
    void ExplainRefusal();
    void Result(const std::string& why);

    std::string file_;
    CheckEventsOptions o_;
    // Holds the values of the records; after AdoptSoundEventsResult its count is the one the
    // module adopts, which Result prints beside the count of records read.
    SoundEventTable table_{};
    SoundEventsResult result_{};
    std::vector<Read> reads_;
    long long size_ = -1;
    int warnings_ = 0;
};

// Quiet wins over JSON. Callers build both forms each time, and at most one of them is printed.
void Checker::Say(const std::string& text, const JsonLine& json) const {
    if (o_.style.quiet) return;
    if (o_.style.json) std::printf("%s\n", json.Text().c_str());
    else std::printf("%s\n", text.c_str());
}

// The count goes up before Say, so the warnings in the result are counted even when quiet prints
// none of them.
void Checker::Warn(int line, int record, const std::string& message) {
    ++warnings_;
    Say("warning: " + At(line) + message, JsonLine().Add("type", "warning").Add("file", file_).Add("line", line)
                                              .Add("record", record).Add("message", message));
}

const Read* Checker::ReadOf(int record, int field) const {
    // With six lines to a record, field 3 of record 2 is entry 2 * 6 + 3 - 1 = 14. A place past
    // the end means the reader stopped before that read, and the caller gets null.
    size_t i = static_cast<size_t>(record * LINES_PER_RECORD + field - 1);
    return i < reads_.size() ? &reads_[i] : nullptr;
}

int Checker::LastLine() const {
    for (size_t i = reads_.size(); i-- > 0;)
        if (reads_[i].line > 0) return reads_[i].line;
    return 0;
}

// The line of the record's first read that took anything, else the file's last line.
int Checker::LineOfRecord(int record) const {
    for (int f = 1; f <= LINES_PER_RECORD; ++f) {
        const Read* r = ReadOf(record, f);
        if (r && r->line > 0) return r->line;
    }
    return LastLine();
}

void Checker::ListRecords(int count) {
    for (int k = 0; k < count; ++k) {
        const SoundEvent& e = table_.events[k];
        // Escaped for the terminal line only; the JSON line is given the name as it was read.
        std::string wave = e.fileName[0] ? EscapeControls(e.fileName) : "(none)";
        char text[300];
        std::snprintf(text, sizeof text, "  #%-2d line %-4d window %s s down to %s s, channel %d, wave %s", k,
                      LineOfRecord(k), ShortestText(e.windowStart).c_str(), ShortestText(e.windowEnd).c_str(),
                      e.channel, wave.c_str());
        Say(text, JsonLine().Add("type", "record").Add("index", k).Add("line", LineOfRecord(k))
                      .Add("windowStart", e.windowStart).Add("windowEnd", e.windowEnd).Add("channel", e.channel)
                      .Add("wave", e.fileName));
    }
}

// Line by line, over every read made: long lines that shift the records, number lines without a
// number, records cut short by the end of the file.
void Checker::WarnLines(int records) {
    for (size_t i = 0; i < reads_.size(); ++i) {
        const Read& r = reads_[i];
        // Reads stand in record order, so the first one past the limit ends the work.
        if (r.record >= records) break;
        // Only the first piece of a long line passes: it is full, continues nothing, and the next
        // read continues it. The later pieces are marked continued, so each long line is warned
        // about once.
        if (r.length == LINE_LIMIT && !r.continued && i + 1 < reads_.size() && reads_[i + 1].continued) {
            size_t length = static_cast<size_t>(r.length);
            size_t k = i + 1;
            // Adds up the pieces: a full read, another full one and a last one of 10 characters
            // make 2 * LINE_LIMIT + 10.
            for (; k < reads_.size() && reads_[k].continued; ++k) length += static_cast<size_t>(reads_[k].length);
            // The reads ran out on a full piece, so the line may go on beyond what was read and
            // its length is only a lower bound.
            bool unknownEnd = k == reads_.size() && reads_[k - 1].length == LINE_LIMIT;
            const Read& next = reads_[i + 1];
            Warn(r.line, r.record,
                 "line " + std::to_string(r.line) + " has " + (unknownEnd ? "at least " : "") + std::to_string(length) +
                     " characters (the " + FIELD_NAMES[r.field] + " line of record " + std::to_string(r.record) +
                     "): the reader takes " + std::to_string(LINE_LIMIT) + " and reads the rest as the next line (the " +
                     FIELD_NAMES[next.field] + " line of record " + std::to_string(next.record) +
                     "), so every later line is read one place out of step; keep lines under " +
                     std::to_string(LINE_LIMIT) + " characters");
        }
        // Window start, window end and channel. Lines missing at the end of the file are passed
        // over here, since WarnRecords reports them as a record cut short.
        bool numberLine = r.field == 2 || r.field == 3 || r.field == 5;
        if (numberLine && r.line > 0 && !HoldsNumber(r.AsText()))
            Warn(r.line, r.record, std::string("the ") + FIELD_NAMES[r.field] + " line of record " + std::to_string(r.record) +
                                       (r.AsText().empty() ? " is empty" : " (\"" + EscapeControls(r.AsText()) + "\") holds no number") +
                                       ": it reads as 0");
    }
}

// The sequencer marks a cue played until a step finds no window; two windows with no step between them
// hand over without that step, so the cue reached second is not played.
void Checker::WarnWindows(int count) {
    auto window = [](const SoundEvent& e) { return ShortestText(e.windowStart) + " to " + ShortestText(e.windowEnd) + " s"; };
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            // All-zero records get their own warning from WarnAllZero.
            if (IsAllZero(j) || IsAllZero(i)) continue;
            const SoundEvent& a = table_.events[i];
            const SoundEvent& b = table_.events[j];
            // Remaining time runs down, so the window with the larger start is reached first; on a
            // tie the earlier record takes that place.
            const SoundEvent& upper = a.windowStart >= b.windowStart ? a : b;
            const SoundEvent& lower = a.windowStart >= b.windowStart ? b : a;
            // The time between leaving the upper window and entering the lower one. Windows 10 to
            // 8 and 7.5 to 5 give 0.5, 10 to 8 and 8 to 5 give 0 (touches), and 10 to 8 and 9 to 5
            // give -1 (overlaps).
            double gap = upper.windowEnd - lower.windowStart;
            // A gap longer than a step is sure to have a step inside it; a gap of exactly one step
            // is still warned about.
            if (gap > o_.step) continue;
            std::string how = gap < 0 ? "overlaps" : gap == 0 ? "touches" : "comes within one step of";
            std::string outcome = gap <= 0 ? "the cue reached second stays silent (unless a countdown starts or resumes inside its window)"
                                           : "whether a step falls between them depends on the timing, so the cue "
                                             "reached second may stay silent";
            const Read* start = ReadOf(j, 2);
            Warn(start && start->line > 0 ? start->line : LineOfRecord(j), j,
                 "the window of record " + std::to_string(j) + " (" + window(b) + ") " + how + " that of record " +
                     std::to_string(i) + " (" + window(a) + ") with no step between them at a step of " +
                     ShortestText(o_.step) + " s: " + outcome);
        }
    }
    for (int k = 0; k < count; ++k) {
        const SoundEvent& e = table_.events[k];
        if (IsAllZero(k)) continue;
        const Read* start = ReadOf(k, 2);
        int line = start && start->line > 0 ? start->line : LineOfRecord(k);
        // The tests run from the worst case down, so a window gets one warning at most. At a step
        // of 0.1 s, a start of -0.5 is never due, a start of -0.05 may be met by an overshoot, and
        // 5 to 4.95 is 0.05 wide and can be stepped over.
        if (e.windowStart < -o_.step) {
            Warn(line, k, "the window of record " + std::to_string(k) + " (" + window(e) +
                              ") lies wholly below 0 s: a countdown's remaining time goes below 0 only at its T-0 "
                              "step, by less than one step, so it is never due");
        } else if (e.windowStart < 0) {
            Warn(line, k, "the window of record " + std::to_string(k) + " (" + window(e) +
                              ") lies below 0 s: it can be due only at a T-0 step that overshoots T-0, so it may stay silent");
        } else if (e.windowStart - e.windowEnd < o_.step) {
            Warn(line, k, "the window of record " + std::to_string(k) + " (" + window(e) + ") is narrower than one step of " +
                              ShortestText(o_.step) + " s: a countdown can pass it between two steps, so it may stay silent");
        }
    }
}

// A record made of nothing but blank and missing lines: all zero, no wave.
bool Checker::IsAllZero(int record) const {
    const SoundEvent& e = table_.events[record];
    // Zero values alone do not decide it: a record with "0" written on its lines has the same
    // values, but the lengths checked below tell it apart.
    if (e.windowStart != 0 || e.windowEnd != 0 || e.channel != 0 || e.fileName[0] != '\0') return false;
    for (int f = 1; f <= LINES_PER_RECORD; ++f) {
        const Read* r = ReadOf(record, f);
        // A read that was never made also answers false. After a true answer all the record's
        // reads exist, and WarnAllZero uses them without a null test.
        if (!r || (r->line > 0 && r->length > 0)) return false;
    }
    return true;
}

// Its cause, and what it does: due at a remaining time of exactly 0 s, the T-0 step, where it plays an
// empty wave on channel 0 and leaves the cue marked played, so the abort cue of that burn is skipped.
void Checker::WarnAllZero(int k) {
    std::vector<int> blank;
    for (int f = 1; f <= LINES_PER_RECORD; ++f)
        if (ReadOf(k, f)->line > 0) blank.push_back(ReadOf(k, f)->line);
    std::string cause;
    int line = LastLine();
    if (blank.empty()) {
        // With no line of its own, the record was started by the end of the file. The last read of
        // the record before shows how: a full one stopped before the end, a shorter one took a
        // line feed with nothing after it.
        const Read* before = k > 0 ? ReadOf(k - 1, LINES_PER_RECORD) : nullptr;
        if (!before) cause = "an empty file, which reads as one record of missing lines";
        else if (before->length == LINE_LIMIT)
            cause = "a last line (line " + std::to_string(before->line) + ") of " + std::to_string(LINE_LIMIT) +
                    " characters without a line feed: the read stops at " + std::to_string(LINE_LIMIT) +
                    " before it meets the end, so the next read starts one more record";
        else
            cause = "the line feed after the last record's sixth line: the end of the file is met only by the next "
                    "read, which starts one more record";
    } else {
        line = blank.front();
        cause = blank.size() == 1 ? "the trailing blank line " + std::to_string(blank.front())
                                  : "the trailing blank lines " + std::to_string(blank.front()) + " to " + std::to_string(blank.back());
    }
    std::string effect;
    // The first record in the table that holds 0 s is the one chosen. An earlier window of 5 to 0
    // holds it, since its end 0 <= 0 <= 5, and the all-zero record is then harmless.
    int earlier = -1;
    for (int i = 0; i < k && earlier < 0; ++i)
        if (table_.events[i].windowEnd <= 0 && 0 <= table_.events[i].windowStart) earlier = i;
    if (earlier >= 0)
        effect = "record " + std::to_string(earlier) + " comes first in the table and holds 0 s, so this one is never chosen";
    else
        effect = "it is due at T-0, when a step lands exactly on it (remaining time 0 s); there it plays an empty wave on "
                 "channel 0 and leaves the cue marked played, so an abort of that burn may stay silent";
    // Advice is added for a final line feed and for blank lines; an empty file and an overlong
    // last line get none.
    std::string fix = blank.empty() && k > 0 && ReadOf(k - 1, LINES_PER_RECORD)->length != LINE_LIMIT
                          ? "; end the last record with its channel line, or drop the final line feed"
                          : blank.empty() ? "" : "; remove the blank lines";
    Warn(line, k, "record " + std::to_string(k) + " is all zero with no wave, made by " + cause + "; " + effect + fix);
}

// Needs all the reads of each counted record, as it uses them without a null test; Run calls it
// only for a file that was not refused.
void Checker::WarnRecords(int count) {
    for (int k = 0; k < count; ++k) {
        const SoundEvent& e = table_.events[k];
        if (IsAllZero(k)) {
            WarnAllZero(k);
            // Its missing lines and absent wave come from the same cause, so further warnings
            // would only repeat it.
            continue;
        }
        int missingFrom = 0;
        // Counts back from the last field while lines are missing, so it ends on the first missing
        // one: with fields 5 and 6 absent it is 5. A missing separator alone gives 6 and is not
        // reported, as it carries no value.
        for (int f = LINES_PER_RECORD; f >= 1 && ReadOf(k, f)->line == 0; --f) missingFrom = f;
        if (missingFrom > 0 && missingFrom <= 5)
            Warn(LastLine(), k, "record " + std::to_string(k) + " is cut short by the end of the file: its lines " +
                                    std::to_string(missingFrom) + " to 6 are missing and read as empty (numbers 0, no wave)");
        const Read* channel = ReadOf(k, 5);
        int channelLine = channel->line > 0 ? channel->line : LastLine();
        if (e.channel == INT32_MIN)
            Warn(channelLine, k, "the channel line of record " + std::to_string(k) + " (\"" + EscapeControls(channel->AsText()) +
                                     "\") does not fit a 32-bit number: it reads as the most negative channel and plays nothing");
        else if (e.channel < 0)
            Warn(channelLine, k, "channel " + std::to_string(e.channel) + " of record " + std::to_string(k) + " plays nothing");
        const Read* wave = ReadOf(k, 4);
        int waveLine = wave->line > 0 ? wave->line : LastLine();
        if (e.fileName[0] == '\0') {
            Warn(waveLine, k, "record " + std::to_string(k) + " names no wave");
            continue;
        }
        char mapped[PATH_MAX];
        struct stat st;
        // Looked up from the working directory, which Run has moved to the host root by now; a
        // folder or a device of that name does not count as a wave.
        if (!MapHostPath(e.fileName, mapped, sizeof mapped) || stat(mapped, &st) != 0 || !S_ISREG(st.st_mode))
            Warn(waveLine, k, "the wave " + EscapeControls(e.fileName) + " does not exist under " + o_.root);
    }
    // Reading stopped because the table was full, and the file is larger than the bytes taken. The
    // record number given is one past the last index of the table.
    if (result_.stop == SOUND_EVENTS_TWENTY && size_ > static_cast<long long>(result_.bytes))
        Warn(result_.line, MAX_SOUND_EVENTS, "the file goes on after the twentieth record; the rest is not read");
}

// Called only after a refusal, and takes the offending values from the refused record's entry in
// the table.
void Checker::ExplainRefusal() {
    const SoundEvent& e = table_.events[result_.record];
    std::string message =
        result_.stop == SOUND_EVENTS_WINDOW
            ? "window end " + ShortestText(e.windowEnd) + " is after window start " + ShortestText(e.windowStart)
            : "channel " + std::to_string(e.channel) + " is above 1";
    message += "; the whole file is refused";
    // Say prints nothing when quiet, so the reason goes to stderr to accompany the exit code.
    if (o_.style.quiet) std::fprintf(stderr, "%s%s\n", At(result_.line).c_str(), message.c_str());
    Say(At(result_.line) + message, JsonLine().Add("type", "refused").Add("file", file_).Add("line", result_.line)
                                        .Add("record", result_.record).Add("reason", StopName(result_.stop))
                                        .Add("message", message));
}

void Checker::Result(const std::string& why) {
    std::string text;
    if (result_.stop == SOUND_EVENTS_NOT_OPENED)
        text = file_ + ":0: the file does not open (" + why + "); the module refuses it like a missing file and adopts count 0: no sound event plays";
    else if (result_.refused)
        text = file_ + ": the module adopts count 0: no sound event plays; " + std::to_string(warnings_) + " warning(s)";
    else
        text = file_ + ": " + std::to_string(result_.count) + " record(s); the module adopts count " +
               std::to_string(table_.count) + "; " + std::to_string(warnings_) + " warning(s)";
    JsonLine json;
    json.Add("type", "result").Add("file", file_).Add("opened", result_.stop != SOUND_EVENTS_NOT_OPENED);
    if (!why.empty()) json.Add("why", why);
    json.Add("count", table_.count).Add("refused", result_.refused != 0).Add("stop", StopName(result_.stop))
        .Add("record", result_.record).Add("line", result_.line).Add("bytes", static_cast<double>(result_.bytes))
        .Add("warnings", warnings_);
    // A file that does not open is reported on stderr even when quiet; the JSON result still goes
    // to stdout unless quiet.
    if (result_.stop == SOUND_EVENTS_NOT_OPENED) {
        std::fprintf(stderr, "%s\n", text.c_str());
        if (o_.style.json && !o_.style.quiet) std::printf("%s\n", json.Text().c_str());
        return;
    }
    Say(text, json);
}

// Returns 1 when the file does not open or is refused, otherwise 0; warnings do not change it.
int Checker::Run(const std::string& hostPath) {
    result_ = ReadSoundEventsFile(hostPath.c_str(), &table_, Collect, &reads_);
    AdoptSoundEventsResult(&table_, result_);
    std::string why;
    if (result_.stop == SOUND_EVENTS_NOT_OPENED) {
        Result(WhatIsThere(hostPath));
        return 1;
    }
    // Must come before the change of directory below, since the path may be relative to the file's
    // own folder.
    size_ = SizeOf(hostPath);
    // A failure here is only reported: the checks go on, and waves are then looked up from the
    // current folder.
    if (!o_.root.empty() && chdir(o_.root.c_str()) != 0)
        std::fprintf(stderr, "rider-sim: cannot change to the host root %s\n", o_.root.c_str());
    // In a refused file the records before the refused one were read whole. With a refusal at
    // record 3, records 0 to 2 are listed, while WarnLines below also covers record 3, where a
    // long or numberless line may explain the refusal.
    int listed = result_.refused ? result_.record : result_.count;
    ListRecords(listed);
    WarnLines(result_.refused ? result_.record + 1 : result_.count);
    // These two look at whole, accepted records and index the reads of each, which a refused file
    // does not offer up to its end.
    if (!result_.refused) {
        WarnWindows(result_.count);
        WarnRecords(result_.count);
    }
    if (result_.refused) ExplainRefusal();
    Result("");
    return result_.refused ? 1 : 0;
}

}  // namespace

// Leaves the process in another working directory, so relative paths used by the caller afterwards
// mean something else.
int CheckEvents(const std::string& file, const CheckEventsOptions& options) {
    // The file is opened as the module opens its files: by the host's file access, from its folder.
    size_t slash = file.rfind('/');
    // The slash stays with the folder, so "/events.txt" gives "/" and not an empty folder;
    // "cfg/events.txt" gives "cfg/" and "events.txt".
    std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    Checker checker(file, options);
    if (!folder.empty() && chdir(folder.c_str()) != 0) name = file;   // not there: the host path names it as given
    // A path that ends in a slash leaves no name, and "." then stands for the folder itself.
    return checker.Run(name.empty() ? "." : name);
}
