// The host's scenario calls: the writers, which add "  <item> <value>" lines to the file being saved,
// and the reader, which gives a module the lines of its block one by one.
#include "scenario_stream.h"

#include "world.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; }

void WriteLine(FILEHANDLE scn, const char* item, const std::string& value) {
    ScenarioStream* s = StreamOf(scn);
    if (!s || !s->out) return;
    s->out->append("  ");
    s->out->append(item ? item : "");
    s->out->push_back(' ');
    s->out->append(value);
    s->out->push_back('\n');
}

// A double as the host's float writer of the 2024 line gives it: 6 decimal places, trailing zeros cut
// down to one (1e-7 is "0.0", 2.5 is "2.5").
std::string HostFloatText(double value) {
    const int length = std::snprintf(nullptr, 0, "%.6f", value);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.6f", value);
    text.resize(static_cast<size_t>(length));
    const size_t point = text.find('.');
    if (point == std::string::npos) return text;   // inf, nan
    size_t end = text.size();
    while (end > point + 2 && text[end - 1] == '0') --end;
    text.resize(end);
    return text;
}

}  // namespace

ScenarioStream::ScenarioStream() { TheWorld().streams.push_back(this); }

ScenarioStream::~ScenarioStream() {
    std::vector<ScenarioStream*>& streams = TheWorld().streams;
    streams.erase(std::remove(streams.begin(), streams.end(), this), streams.end());
}

ScenarioStream* StreamOf(void* handle) {
    for (ScenarioStream* s : TheWorld().streams)
        if (static_cast<void*>(s) == handle) return s;
    return nullptr;
}

bool NextScenarioLine(const std::string& text, size_t& at, std::string& line) {
    line.clear();
    if (at >= text.size()) return false;
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    const size_t comment = text.find(';', at);
    if (comment < stop) stop = comment;
    size_t start = at;
    while (start < stop && IsBlank(text[start])) ++start;
    while (stop > start && IsBlank(text[stop - 1])) --stop;
    line.assign(text, start, stop - start);
    at = end < text.size() ? end + 1 : end;
    return true;
}

bool IsEndLine(const std::string& line) {
    return line.size() == 3 && (line[0] == 'E' || line[0] == 'e') && (line[1] == 'N' || line[1] == 'n') &&
           (line[2] == 'D' || line[2] == 'd');
}

// ---- the driver's streams -----------------------------------------------------------------------------

ScenarioWriter::ScenarioWriter() : stream(new ScenarioStream) { stream->out = &text; }
ScenarioWriter::~ScenarioWriter() = default;
FILEHANDLE ScenarioWriter::Handle() const { return stream.get(); }
const std::string& ScenarioWriter::Text() const { return text; }

ScenarioReader::ScenarioReader(const std::string& text, size_t offset) : stream(new ScenarioStream) {
    stream->in = text;
    stream->at = std::min(offset, text.size());
}
ScenarioReader::~ScenarioReader() = default;
FILEHANDLE ScenarioReader::Handle() const { return stream.get(); }
size_t ScenarioReader::Offset() const { return stream->at; }

}  // namespace host

void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string) {
    host::WriteLine(scn, item, string ? string : "");
}

void oapiWriteScenario_int(FILEHANDLE scn, char* item, int value) {
    host::WriteLine(scn, item, std::to_string(value));
}

void oapiWriteScenario_float(FILEHANDLE scn, char* item, double value) {
    host::WriteLine(scn, item, host::HostFloatText(value));
}

// Each line in a buffer of its own, the last one freed: a module that holds a line past the next call
// reads freed memory, which a sanitizer build reports.
bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line) {
    host::ScenarioStream* s = host::StreamOf(scn);
    if (!s || s->out) return false;
    std::string next;
    const bool more = host::NextScenarioLine(s->in, s->at, next);
    s->line.reset(new char[next.size() + 1]);
    std::memcpy(s->line.get(), next.c_str(), next.size() + 1);
    line = s->line.get();
    return more && !host::IsEndLine(next);
}
