// Text from outside on the terminal and in --json: control characters escaped on the terminal, UTF-8
// kept as it is, and bytes that are not UTF-8 kept in JSON beside a readable text.
#include "json_line.h"
#include "text_escape.h"
#include "timeline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(TextEscape, ControlCharactersAreShownAsInC) {
    struct Case {
        std::string text;
        const char* shown;
    };
    const Case cases[] = {
        {"Sound\\Rozez_UZA\\ten.wav", "Sound\\Rozez_UZA\\ten.wav"},   // backslashes stay
        {"\x1b[2J", "\\x1b[2J"},
        {std::string("a\0b", 3), "a\\0b"},
        {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
        {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x80"},   // UTF-8 as is
        {"\xc2\x9b" "2J", "\\u009b2J"},                  // C1 controls: CSI
        {"\xc2\xa0", "\xc2\xa0"},                         // the first code point after them
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc3", "\\xc3"},                                // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                       // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},              // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},     // above U+10FFFF
        {"\x9b", "\\x9b"},                                // an 8-bit CSI
        {"", ""},
        // Invisible and Bidi controls: a name could hide text or turn the rest of the line around.
        {"A\xe2\x80\xae" "evil", "A\\u202eevil"},            // U+202E RIGHT-TO-LEFT OVERRIDE
        {"\xe2\x80\x8b\xe2\x80\x8f", "\\u200b\\u200f"},     // zero width space, right-to-left mark
        {"\xe2\x80\xaa\xe2\x80\xad", "\\u202a\\u202d"},
        {"\xe2\x81\xa6\xe2\x81\xa9", "\\u2066\\u2069"},     // isolates
        {"\xef\xbb\xbf" "A", "\\ufeffA"},                   // byte order mark, zero width no-break space
        // Their neighbours stay: hyphen, left single quote, word joiner, the end of the isolates.
        {"\xe2\x80\x90\xe2\x80\x98\xe2\x81\xa0\xe2\x81\xaa\xef\xbb\xbe",
         "\xe2\x80\x90\xe2\x80\x98\xe2\x81\xa0\xe2\x81\xaa\xef\xbb\xbe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(EscapeControls(c.text), c.shown);
    }
}

// JSON keeps the invisible controls as they are: it loses nothing, and a terminal does not read it.
TEST(JsonText, InvisibleControlsPassAsTheyAre) {
    EXPECT_EQ(JsonLine().Add("text", "A\xe2\x80\xae" "B").Text(), "{\"text\":\"A\xe2\x80\xae" "B\"}");
}

TEST(JsonText, Utf8PassesAndOtherBytesAreKeptBesideIt) {
    struct Case {
        std::string text;
        const char* json;   // the fields JsonLine writes for key "text"
    };
    const Case cases[] = {
        {"plain", R"("text":"plain")"},
        {"caf\xc3\xa9", "\"text\":\"caf\xc3\xa9\""},
        {"\"\\\n\t\x1b\x7f", R"("text":"\"\\\n\t\u001b\u007f")"},
        {std::string("a\0b", 3), R"("text":"a\u0000b")"},
        {"a\xff" "b", R"("text":"a\ufffdb","text_bytes":"61ff62")"},
        {"caf\xe9", R"("text":"caf\ufffd","text_bytes":"636166e9")"},   // Latin-1
        {"\xed\xa0\x80", R"("text":"\ufffd\ufffd\ufffd","text_bytes":"eda080")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(JsonLine().Add("text", c.text).Text(), std::string("{") + c.json + "}");
    }
    EXPECT_TRUE(IsValidUtf8("caf\xc3\xa9"));
    EXPECT_FALSE(IsValidUtf8("caf\xe9"));
}

std::string Printed(bool json, double t, const char* kind, const std::string& text, const JsonLine& fields) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    OutputStyle style;
    style.json = json;
    Timeline(style, out).Event(t, kind, text, fields);
    Timeline(style, out).ReportLine("  " + text);
    std::fclose(out);
    std::string printed(buffer, size);
    std::free(buffer);
    return printed;
}

// A typed ESC [2J must not clear the pilot's terminal; the JSON line keeps it exactly.
TEST(TimelineText, OutsideTextIsEscapedOnTheTerminalOnly) {
    const std::string typed = "\x1b[2J\x07";
    EXPECT_EQ(Printed(false, 1.5, "entry", "\"" + typed + "\" into \"x\"", JsonLine()),
              "     1.500  entry    \"\\x1b[2J\\a\" into \"x\"\n  \"\\x1b[2J\\a\" into \"x\"\n");
    EXPECT_EQ(Printed(true, 1.5, "entry", typed, JsonLine().Add("typed", typed)),
              R"({"type":"event","t":1.5,"kind":"entry","text":"\u001b[2J\u0007","typed":"\u001b[2J\u0007"})"
              "\n");
}

// After a resume or a restart the host's clock starts again at 0 while the run's time goes on: each
// event but a session line tells the host's time beside the run's, never as "-0.000".
TEST(TimelineText, TheHostsClockIsToldWhereItDiffersFromTheRuns) {
    struct Case {
        const char* what;
        double sessionStart, t;
        const char* kind;
        const char* text;
        const char* json;
    } cases[] = {
        {"the first session", 0.0, 2.5, "key", "     2.500  key      R/S\n",
         R"({"type":"event","t":2.5,"kind":"key","text":"R/S"})"},
        {"a later session", 8.0, 13.5, "thruster", "    13.500  thruster R/S  [host 5.500]\n",
         R"({"type":"event","t":13.5,"kind":"thruster","text":"R/S","host":5.5})"},
        {"its first moment", 8.0, 8.0, "state", "     8.000  state    R/S  [host 0.000]\n",
         R"({"type":"event","t":8,"kind":"state","text":"R/S","host":0})"},
        {"a rounding below it", 0.1 + 0.2, 0.3, "lamp", "     0.300  lamp     R/S  [host 0.000]\n",
         R"({"type":"event","t":0.3,"kind":"lamp","text":"R/S","host":0})"},
        {"a session line", 8.0, 8.0, "session", "     8.000  session  R/S\n",
         R"({"type":"event","t":8,"kind":"session","text":"R/S"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool json : {false, true}) {
            char* buffer = nullptr;
            size_t size = 0;
            FILE* out = open_memstream(&buffer, &size);
            OutputStyle style;
            style.json = json;
            Timeline timeline(style, out);
            timeline.SetSessionStart(c.sessionStart);
            timeline.Event(c.t, c.kind, "R/S");
            std::fclose(out);
            EXPECT_EQ(std::string(buffer, size), json ? std::string(c.json) + "\n" : c.text);
            std::free(buffer);
        }
    }
}

}  // namespace
