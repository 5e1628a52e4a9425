/*
 * Makes outside text printable by walking it one UTF-8 sequence at a time. Utf8SequenceLength
 * judges the bytes at a position, and EscapeControls uses that length both to choose between
 * copying and escaping and to know how far to advance.
 */
#include "text_escape.h"

#include <cstdio>

size_t Utf8SequenceLength(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length;
    // Only the second byte's range depends on the lead byte; later bytes are checked against the
    // plain 80 to BF. E0 80 80 fails here, as E0 needs at least A0.
    unsigned char low = 0x80, high = 0xBF;   // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;    // no overlong forms
        if (lead == 0xED) high = 0x9F;   // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;   // nothing above U+10FFFF
    } else {
        return 0;
    }
    // This has to come before the reads below, which would otherwise run past the end on a
    // sequence cut short.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

std::string EscapeControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    char buf[8];
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
            // Only the bad byte is skipped, so E2 41 gives \xe2 and then a normal A.
            ++i;
            continue;
        }
        if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(text[i + 1]));
            out += buf;
        } else if (length > 1 || (c >= 0x20 && c != 0x7F)) {
            out.append(text, i, length);
        } else {
            switch (c) {
            case '\0': out += "\\0"; break;
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\v': out += "\\v"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            }
        }
        i += length;
    }
    return out;
}
