// The run's timeline on stdout: one line per event, as text ("   15.000  state    countdown -> burn")
// or as JSON lines ({"type":"event","t":15,"kind":"state",...}).
#pragma once

#include "json_line.h"

#include <cstdio>
#include <string>

struct OutputStyle {
    bool json = false;
    bool quiet = false;    // nothing on stdout
    bool colour = false;   // ANSI colours for the kinds (a terminal, and NO_COLOR unset)
};

class Timeline {
public:
    explicit Timeline(OutputStyle style, FILE* out = stdout) : style_(style), out_(out) {}
    // kind: "key", "entry", "state", "lamp", "thruster", "sound", "vessel", ...; fields go to JSON only.
    void Event(double t, const char* kind, const std::string& text, const JsonLine& fields = JsonLine());
    // A line of the report: printed as text, or as {"type":"report",...} in JSON.
    void ReportLine(const std::string& text);
    void ReportJson(const JsonLine& fields);
    const OutputStyle& Style() const { return style_; }
    // The run's time at the host's 0 of the session in progress. Where the two clocks differ (after a
    // resume or a restart), each event but a session line also tells the host's own time: "[host 5.000]"
    // at the end of the text, "host" in JSON.
    void SetSessionStart(double t) { sessionStart_ = t; }

private:
    OutputStyle style_;
    FILE* out_;
    double sessionStart_ = 0.0;   // s
};

// True when colours may be used on the stream: a terminal, and NO_COLOR not set.
bool UseColour(FILE* stream);
