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

namespace {

enum class Target { Terminal, Json };

struct NamedByte {
    char byte;
    const char* shown;
};
const NamedByte TERMINAL_NAMES[] = {
    {'\0', "\\0"}, {'\a', "\\a"}, {'\b', "\\b"}, {'\t', "\\t"},
    {'\n', "\\n"}, {'\v', "\\v"}, {'\f', "\\f"}, {'\r', "\\r"},
};
const NamedByte JSON_NAMES[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}};

void AppendCode(std::string* out, const char* format, unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, format, value);
    *out += buf;
}

template <size_t N>
const char* NameIn(const NamedByte (&names)[N], unsigned char c) {
    for (const NamedByte& n : names)
        if (n.byte == static_cast<char>(c)) return n.shown;
    return nullptr;
}

// One ASCII byte: by its name in the target's table, a control character by its code, anything else
// as it is.
void AppendAscii(std::string* out, unsigned char c, Target target) {
    const bool json = target == Target::Json;
    if (const char* shown = json ? NameIn(JSON_NAMES, c) : NameIn(TERMINAL_NAMES, c)) *out += shown;
    else if (c < 0x20 || c == 0x7F) AppendCode(out, json ? "\\u%04x" : "\\x%02x", c);
    else *out += static_cast<char>(c);
}

// The code point of the valid UTF-8 sequence of length bytes at text[i].
unsigned CodePoint(const std::string& text, size_t i, size_t length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(text[i + k])); };
    if (length == 1) return byte(0);
    unsigned point = byte(0) & (0xFFu >> (length + 1));
    for (size_t k = 1; k < length; ++k) point = (point << 6) | (byte(k) & 0x3F);
    return point;
}

// Code points the terminal shows by their code: the C1 controls, and the invisible and Bidi controls
// (zero width space to right-to-left mark, the embeddings and overrides, the isolates, the byte order mark).
bool ShownByCode(unsigned point) {
    return (point >= 0x80 && point <= 0x9F) || (point >= 0x200B && point <= 0x200F) ||
           (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069) || point == 0xFEFF;
}

std::string Escape(const std::string& text, Target target) {
    const bool json = target == Target::Json;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            if (json) out += "\\ufffd";
            else AppendCode(&out, "\\x%02x", c);
            ++i;
            continue;
        }
        // C1 controls (U+0080 to U+009F) act on some terminals, and the invisible and Bidi controls
        // hide text or turn a line around; JSON takes them as they are.
        const unsigned point = CodePoint(text, i, length);
        if (length == 1) AppendAscii(&out, c, target);
        else if (!json && ShownByCode(point)) AppendCode(&out, "\\u%04x", point);
        else out.append(text, i, length);
        i += length;
    }
    return out;
}

}  // namespace

std::string EscapeControls(const std::string& text) { return Escape(text, Target::Terminal); }

std::string EscapeForJson(const std::string& text) { return Escape(text, Target::Json); }
