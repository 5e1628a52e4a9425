/*
 * Replays a fixed number of line reads over text held in memory, carrying the position, line
 * number and end flag from each read to the next.
 */
#include "event_file_lines.h"

std::vector<EventRead> EventFileReads(const std::string& raw, int count) {
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')) text += raw[i];

    std::vector<EventRead> reads;
    size_t p = 0;
    int line = 1;
    bool endMet = false;
    bool continuing = false;
    for (int k = 0; k < count; ++k) {
        EventRead r;
        r.rest = continuing;
        continuing = false;
        if (endMet || p >= text.size()) {
            endMet = true;
            r.endMet = true;
            reads.push_back(r);
            continue;
        }
        r.line = line;
        while (true) {
            // Tested before the line feed is looked at: a line of exactly 49 characters leaves its
            // line feed behind, and the next read is then empty, with rest set and the same line
            // number.
            if (static_cast<int>(r.text.size()) == EVENT_LINE_LIMIT) {   // the rest, maybe only its LF, is the next read
                r.cut = p < text.size();
                continuing = r.cut;
                break;
            }
            if (p >= text.size()) {
                endMet = true;
                break;
            }
            char c = text[p++];
            if (c == '\n') {
                ++line;
                break;
            }
            r.text += c;
        }
        r.endMet = endMet;
        reads.push_back(r);
    }
    return reads;
}
