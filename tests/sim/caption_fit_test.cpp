// The contact sheet's captions cut to the thumbnail's width: by characters, never inside one, shown as
// the terminal shows outside text, and with a vessel name or label of any length measured only as far
// as it can fit (the cut once measured the whole text again for each character it dropped: 100,000
// characters took more than a minute).
#include "caption_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every character 7 pixels wide, as the sheet's monospace font at 13 px nearly is.
struct Measured {
    int calls = 0;
    CharacterAdvance Advance() {
        return [this](const std::string&) {
            ++calls;
            return 7.0;
        };
    }
};

TEST(CaptionFit, CutsByCharactersToTheWidth) {
    struct Case {
        const char* what;
        std::string line;
        double width;
        std::string shown;
    } cases[] = {
        {"fits", "abc", 30.0, "abc"},
        {"fits exactly", "abc", 21.0, "abc"},
        {"a hair too wide", "abc", 20.9, "a~"},
        {"room for two and the mark", "abcd", 21.0, "ab~"},
        {"no room at all: one character stays", "abc", 3.0, "a~"},
        {"empty", "", 10.0, ""},
        {"a character of two bytes stays whole", "\xc3\xa9\xc3\xa9\xc3\xa9", 20.0, "\xc3\xa9~"},
        {"controls shown as on the terminal", "a\x1b[2Jb", 100.0, "a\\x1b[2Jb"},
        {"a byte that is no UTF-8", "a\xff", 100.0, "a\\xff"},
        {"Bidi controls shown escaped", "a\xe2\x80\xaeZ", 100.0, "a\\u202eZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Measured m;
        EXPECT_EQ(FitCaptionLine(c.line, c.width, m.Advance()), c.shown);
    }
}

TEST(CaptionFit, MeasuresOnlyWhatCanFit) {
    for (size_t length : {300u, 100000u, 1000000u}) {
        SCOPED_TRACE(length);
        Measured m;
        const std::string shown = FitCaptionLine(std::string(length, 'x'), 236.0, m.Advance());
        EXPECT_EQ(shown, std::string(32, 'x') + "~");   // 33 * 7 = 231 <= 236
        EXPECT_LE(m.calls, 236 / NARROWEST_CHARACTER + 3);
    }
}

}  // namespace
