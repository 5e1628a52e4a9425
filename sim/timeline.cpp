/*
 * Writes one line per call to the output stream, as plain text or JSON according to the style, and
 * nothing when the style is quiet. Event handles both forms, while ReportLine speaks only in text
 * and ReportJson only in JSON, so a caller may call both and get one line. Plain text goes through
 * EscapeControls before it is printed.
 */
#include "timeline.h"

#include "text_escape.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

const char* KindColour(const char* kind) {
    if (!std::strcmp(kind, "state")) return "\033[1;36m";
    if (!std::strcmp(kind, "lamp")) return "\033[33m";
    if (!std::strcmp(kind, "thruster")) return "\033[1;31m";
    if (!std::strcmp(kind, "sound")) return "\033[35m";
    if (!std::strcmp(kind, "expect")) return "\033[1;32m";
    if (!std::strcmp(kind, "fail")) return "\033[1;91m";
    return "\033[2m";
}

}  // namespace

bool UseColour(FILE* stream) {
    const char* no = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as unset.
    return isatty(fileno(stream)) && !(no && *no);
}

void Timeline::Event(double t, const char* kind, const std::string& text, const JsonLine& fields) {
    if (style_.quiet) return;
    // A session start of exactly 0 means the two clocks agree, so no host time is added.
    const bool hostDiffers = sessionStart_ != 0.0 && std::strcmp(kind, "session") != 0;
    const double hostTime = std::max(0.0, t - sessionStart_);   // no "-0.000" from rounding
    if (style_.json) {
        JsonLine line;
        line.Add("type", "event").Add("t", t).Add("kind", kind).Add("text", text);
        if (hostDiffers) line.Add("host", hostTime);
        std::string extra = fields.Text();
        std::string all = line.Text();
        // Joins two whole objects by dropping the brace between them: {"t":1} and {"a":2} give
        // {"t":1,"a":2}. An empty object is two characters long and adds nothing.
        if (extra.size() > 2) all = all.substr(0, all.size() - 1) + "," + extra.substr(1);
        std::fprintf(out_, "%s\n", all.c_str());
        return;
    }
    std::string shown = EscapeControls(text);   // typed text, names and wave paths come from outside
    if (hostDiffers) {
        char host[48];
        std::snprintf(host, sizeof host, "  [host %.3f]", hostTime);
        shown += host;
    }
    if (style_.colour)
        std::fprintf(out_, "%10.3f  %s%-8s\033[0m %s\n", t, KindColour(kind), kind, shown.c_str());
    else
        std::fprintf(out_, "%10.3f  %-8s %s\n", t, kind, shown.c_str());
}

void Timeline::ReportLine(const std::string& text) {
    if (style_.quiet || style_.json) return;
    std::fprintf(out_, "%s\n", EscapeControls(text).c_str());
}

void Timeline::ReportJson(const JsonLine& fields) {
    if (style_.quiet || !style_.json) return;
    std::string extra = fields.Text();
    // Without fields the text is {}, and its remaining brace closes the object opened here.
    std::fprintf(out_, "{\"type\":\"report\"%s%s\n", extra.size() > 2 ? "," : "", extra.substr(1).c_str());
}
