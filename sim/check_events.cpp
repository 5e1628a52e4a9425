#include "check_events.h"

#include "event_file_lines.h"

#include "core/slot_tables.h"
#include "host_file.h"
#include "sound/sound_events.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int READS_PER_RECORD = 6;

std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

class Checker {
public:
    Checker(const std::string& file, const std::string& text, const CheckEventsOptions& o)
        : file_(file), text_(text), o_(o), timeline_(o.style) {}
    int Run();

private:
    int LineOf(int record, int lineOfRecord) const;   // lineOfRecord 1 to 6
    std::string At(int line) const { return file_ + ":" + std::to_string(line) + ": "; }
    void Warn(int line, const std::string& message);
    void Say(const std::string& text, const JsonLine& json);
    void ExplainRefusal(int failed);
    void ListRecords(int count);
    void WarnWindows(int count);
    void WarnLongLines(int count);
    void WarnRecords(int count);
    int LastLine() const;

    std::string file_, text_;
    CheckEventsOptions o_;
    Timeline timeline_;
    std::vector<EventRead> reads_;
    int warnings_ = 0;
};

int Checker::LineOf(int record, int k) const {
    size_t i = static_cast<size_t>(record * READS_PER_RECORD + k - 1);
    if (i < reads_.size() && reads_[i].line > 0) return reads_[i].line;
    return LastLine();
}

int Checker::LastLine() const {
    int lines = 1;
    for (char c : text_) lines += c == '\n';
    return text_.empty() || text_.back() != '\n' ? lines : lines - 1;
}

void Checker::Say(const std::string& text, const JsonLine& json) {
    if (o_.style.quiet) return;
    if (o_.style.json) std::printf("%s\n", json.Text().c_str());
    else std::printf("%s\n", text.c_str());
}

void Checker::Warn(int line, const std::string& message) {
    ++warnings_;
    Say("warning: " + At(line) + message,
        JsonLine().Add("type", "warning").Add("file", file_).Add("line", line).Add("message", message));
}

void Checker::ExplainRefusal(int failed) {
    const SoundEvent& e = soundEventTable.events[failed];
    std::string message;
    int line;
    if (e.windowEnd > e.windowStart) {
        line = LineOf(failed, 3);
        message = "window end " + Num(e.windowEnd) + " is after window start " + Num(e.windowStart);
    } else {
        line = LineOf(failed, 5);
        message = "channel " + std::to_string(e.channel) + " is above 1";
    }
    message += "; the whole file is refused";
    if (o_.style.quiet) std::fprintf(stderr, "%s%s\n", At(line).c_str(), message.c_str());
    Say(At(line) + message, JsonLine().Add("type", "refused").Add("file", file_).Add("line", line)
                                .Add("record", failed).Add("message", message));
}

void Checker::ListRecords(int count) {
    for (int k = 0; k < count; ++k) {
        const SoundEvent& e = soundEventTable.events[k];
        char text[200];
        std::snprintf(text, sizeof text, "  #%-2d line %-4d window %s s down to %s s, channel %d, wave %s", k,
                      LineOf(k, 1), Num(e.windowStart).c_str(), Num(e.windowEnd).c_str(), e.channel,
                      e.fileName[0] ? e.fileName : "(none)");
        Say(text, JsonLine().Add("type", "record").Add("index", k).Add("line", LineOf(k, 1))
                      .Add("windowStart", e.windowStart).Add("windowEnd", e.windowEnd).Add("channel", e.channel)
                      .Add("wave", e.fileName));
    }
}

// The sequencer marks a cue played until a step finds no window; two windows with no step between them
// hand over without that step, so the cue reached second is never played.
void Checker::WarnWindows(int count) {
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const SoundEvent& a = soundEventTable.events[i];
            const SoundEvent& b = soundEventTable.events[j];
            const SoundEvent& upper = a.windowStart >= b.windowStart ? a : b;
            const SoundEvent& lower = a.windowStart >= b.windowStart ? b : a;
            double gap = upper.windowEnd - lower.windowStart;
            if (gap > o_.step) continue;
            Warn(LineOf(j, 2), "the window of record " + std::to_string(j) + " (" + Num(b.windowStart) + " to " +
                                   Num(b.windowEnd) + " s) " + (gap < 0 ? "overlaps" : gap == 0 ? "touches" : "comes within one step of") +
                                   " that of record " + std::to_string(i) + " (" + Num(a.windowStart) + " to " +
                                   Num(a.windowEnd) + " s) with no step between them at a step of " + Num(o_.step) +
                                   " s: the cue reached second stays silent");
        }
    }
}

void Checker::WarnLongLines(int count) {
    size_t used = std::min(reads_.size(), static_cast<size_t>(count * READS_PER_RECORD));
    for (size_t i = 0; i < used; ++i) {
        if (!reads_[i].cut || reads_[i].rest) continue;
        int record = static_cast<int>(i) / READS_PER_RECORD;
        size_t length = reads_[i].text.size();
        for (size_t k = i + 1; k < reads_.size() && reads_[k].rest; ++k) length += reads_[k].text.size();
        Warn(reads_[i].line, "a line of " + std::to_string(length) + " characters (record " + std::to_string(record) +
                                 "): the reader takes " + std::to_string(EVENT_LINE_LIMIT) +
                                 " and reads the rest as the next line, so every later record is read one line out of step");
    }
}

void Checker::WarnRecords(int count) {
    for (int k = 0; k < count; ++k) {
        const SoundEvent& e = soundEventTable.events[k];
        size_t first = static_cast<size_t>(k * READS_PER_RECORD);
        bool fromNothing = first < reads_.size() && reads_[first].line == 0;
        if (fromNothing) {
            Warn(LastLine(), "the line feed after the last record makes one more record (#" + std::to_string(k) +
                                 "), all zero with no wave; it is due only at a remaining time of exactly 0");
            continue;
        }
        if (e.channel < 0)
            Warn(LineOf(k, 5), "channel " + std::to_string(e.channel) + " of record " + std::to_string(k) + " plays nothing");
        if (e.fileName[0] == '\0') {
            Warn(LineOf(k, 4), "record " + std::to_string(k) + " names no wave");
            continue;
        }
        char mapped[PATH_MAX];
        struct stat st;
        if (!MapHostPath(e.fileName, mapped, sizeof mapped) || stat(mapped, &st) != 0 || !S_ISREG(st.st_mode))
            Warn(LineOf(k, 4), std::string("the wave ") + e.fileName + " does not exist under " + o_.root);
    }
    if (count == MAX_SOUND_EVENTS && reads_.size() > static_cast<size_t>(count * READS_PER_RECORD) &&
        reads_[count * READS_PER_RECORD].line > 0)
        Warn(reads_[count * READS_PER_RECORD].line, "the file goes on after the twentieth record; the rest is not read");
}

int Checker::Run() {
    reads_ = EventFileReads(text_, (MAX_SOUND_EVENTS + 1) * READS_PER_RECORD);
    for (SoundEvent& e : soundEventTable.events) e = SoundEvent{NAN, NAN, 0, {0}};   // to see what a refused load wrote
    int result = LoadSoundEventsFromText(text_.data(), text_.size());
    AdoptSoundEvents(result);
    if (result < 0) {
        int written = 0;
        while (written < MAX_SOUND_EVENTS && !std::isnan(soundEventTable.events[written].windowStart)) ++written;
        ListRecords(written - 1);
        ExplainRefusal(written - 1);
        Say(file_ + ": the module adopts count 0: no sound event plays",
            JsonLine().Add("type", "result").Add("file", file_).Add("result", result).Add("count", 0).Add("refused", true));
        return 1;
    }
    ListRecords(result);
    WarnWindows(result);
    WarnLongLines(result);
    WarnRecords(result);
    Say(file_ + ": " + std::to_string(result) + " record(s); the module adopts count " +
            std::to_string(soundEventTable.count) + "; " + std::to_string(warnings_) + " warning(s)",
        JsonLine().Add("type", "result").Add("file", file_).Add("result", result).Add("count", soundEventTable.count)
            .Add("refused", false).Add("warnings", warnings_));
    return 0;
}

}  // namespace

int CheckEvents(const std::string& file, const std::string& path, const CheckEventsOptions& options) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s:0: the file does not open; the module would adopt count 0\n", file.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!options.root.empty() && chdir(options.root.c_str()) != 0)
        std::fprintf(stderr, "rider-sim: cannot change to the host root %s\n", options.root.c_str());
    Checker checker(file, text.str(), options);
    return checker.Run();
}
