// Text: TA_UPDATECP, the opaque box, font sizes, the returned previous values, lstrlenA.
#include "gdi_test_support.h"

namespace gdi::testing {
namespace {

constexpr COLORREF BOX = RGB(0, 0, 255);
constexpr COLORREF INK = RGB(255, 255, 0);

// "Courier New" (the host's face, DejaVu Sans Mono here) at a 20-pixel cell, 10 pixels a character.
class TextTest : public ::testing::Test {
protected:
    ScopedDc dc = ScopedDc::Image(200, 60);
    HFONT font = MakeFont(20, 10, "Courier New");
    HGDIOBJ oldFont = SelectObject(dc, font);

    ~TextTest() override {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
};

TEST_F(TextTest, UpdateCpDrawsAtThePositionAndAdvancesIt) {
    SetTextAlign(dc, TA_UPDATECP);
    MoveToEx(dc, 15, 4, nullptr);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, BOX);
    EXPECT_TRUE(TextOutA(dc, 0, 0, "   ", 3));  // x and y are ignored
    EXPECT_EQ(CurrentPosition(dc).x, 15 + 30);
    EXPECT_EQ(CurrentPosition(dc).y, 4);
    EXPECT_TRUE(TextOutA(dc, 0, 0, "  ", 2));
    EXPECT_EQ(CurrentPosition(dc).x, 15 + 50);
    Coverage box = CoverageOf(dc, BOX);
    EXPECT_TRUE(box.IsExactly(15, 4, 64, 23)) << Describe(box);
}

TEST_F(TextTest, WithoutUpdateCpDrawsAtXyAndKeepsThePosition) {
    SetTextAlign(dc, TA_NOUPDATECP);
    MoveToEx(dc, 100, 30, nullptr);
    SetBkColor(dc, BOX);
    SetBkMode(dc, OPAQUE);
    TextOutA(dc, 7, 9, "    ", 4);
    EXPECT_EQ(CurrentPosition(dc).x, 100);
    Coverage box = CoverageOf(dc, BOX);
    EXPECT_TRUE(box.IsExactly(7, 9, 46, 28)) << Describe(box);
}

// The box is the advance wide and the font's height tall, its top at the origin; the glyphs stay in
// it (this face has no ink above the cell).
TEST_F(TextTest, OpaqueBoxIsAdvanceWideAndFontHigh) {
    SetTextAlign(dc, TA_UPDATECP);
    MoveToEx(dc, 5, 10, nullptr);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, BOX);
    SetTextColor(dc, INK);
    TextOutA(dc, 0, 0, "RUN", 3);
    Coverage box = CoverageOf(dc, BOX), ink = CoverageOf(dc, INK);
    EXPECT_EQ(box.count + ink.count, 30 * 20);
    EXPECT_GT(ink.count, 0);
    EXPECT_TRUE(box.minX == 5 && box.maxX == 34 && box.minY == 10 && box.maxY == 29) << Describe(box);
}

TEST_F(TextTest, TransparentTextLeavesTheBackground) {
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, BOX);
    SetTextColor(dc, INK);
    TextOutA(dc, 5, 5, "88", 2);
    EXPECT_EQ(CoverageOf(dc, BOX).count, 0);
    Coverage ink = CoverageOf(dc, INK);
    EXPECT_GT(ink.count, 0);
    EXPECT_TRUE(ink.minX >= 5 && ink.maxX < 25 && ink.minY >= 5 && ink.maxY < 25) << Describe(ink);
}

TEST_F(TextTest, TextIsAliased) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, INK);
    TextOutA(dc, 5, 5, "@Ox/", 4);
    int width = 0, height = 0, stride = 0;
    const uint32_t* pixels = Pixels(dc, &width, &height, &stride);
    for (int i = 0; i < height * stride; ++i) {
        ASSERT_TRUE(pixels[i] == 0 || pixels[i] == PixelOf(INK)) << i;
    }
}

TEST_F(TextTest, BadTextFailsAndKeepsThePosition) {
    SetTextAlign(dc, TA_UPDATECP);
    MoveToEx(dc, 10, 10, nullptr);
    struct Case {
        const char* name;
        const char* text;
        int length;
        BOOL result;
    };
    const Case cases[] = {
        {"negative length", "abc", -1, FALSE},
        {"null text", nullptr, 3, FALSE},
        {"null text, nothing to draw", nullptr, 0, TRUE},
        {"empty", "", 0, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextOutA(dc, 0, 0, c.text, c.length), c.result);
        EXPECT_EQ(CurrentPosition(dc).x, 10);
    }
}

TEST_F(TextTest, SettersHandBackThePreviousValue) {
    EXPECT_EQ(SetTextAlign(dc, TA_UPDATECP), UINT(TA_NOUPDATECP));
    EXPECT_EQ(GetTextAlign(dc), UINT(TA_UPDATECP));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);  // a new DC is opaque, as GDI's
    EXPECT_EQ(SetBkMode(dc, 7), 0) << "no such mode";
    EXPECT_EQ(BkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetBkColor(dc, BOX), RGB(255, 255, 255));
    EXPECT_EQ(SetBkColor(dc, INK), BOX);
    EXPECT_EQ(SetTextColor(dc, INK), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, BOX), INK);
    EXPECT_EQ(TextColour(dc), BOX);
    EXPECT_EQ(BkColour(dc), INK);
}

TEST(TextCalls, InvalidDcFails) {
    EXPECT_EQ(SetTextAlign(nullptr, TA_UPDATECP), UINT(GDI_ERROR));
    EXPECT_EQ(GetTextAlign(nullptr), UINT(GDI_ERROR));
    EXPECT_EQ(SetBkMode(nullptr, OPAQUE), 0);
    EXPECT_EQ(SetBkColor(nullptr, 0), CLR_INVALID);
    EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "x", 1));
}

// Height > 0 is the cell (ascent + descent), < 0 the character height, 0 a default; width > 0 the
// average character width, 0 the face's own.
TEST(FontSize, HeightAndWidthAsGdiTakesThem) {
    struct Case {
        const char* name;
        int height, width;
        int expectHeight;      // 0: more than -height (the cell adds leading to the character height)
        int expectAverage;     // 0: not checked exactly
    };
    const Case cases[] = {
        {"cell height", 20, 10, 20, 10},
        {"odd cell height", 15, 7, 15, 7},
        {"character height", -20, 10, 0, 10},
        {"default height", 0, 8, 16, 8},
        {"own aspect", 30, 0, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HFONT font = MakeFont(c.height, c.width, "Courier New");
        FontMetrics m = MetricsOf(font);
        if (c.expectHeight > 0) {
            EXPECT_EQ(m.height, c.expectHeight);
        } else {
            EXPECT_GT(m.height, -c.height);
        }
        if (c.expectAverage > 0) {
            EXPECT_EQ(m.averageWidth, c.expectAverage);
        }
        EXPECT_GT(m.ascent, m.height / 2);
        EXPECT_LT(m.ascent, m.height);
        DeleteObject(font);
    }
}

// DejaVu Sans Mono is about 0.6 em wide: its own aspect at a 30-pixel cell is narrower than 30 and
// a doubled width doubles the advance.
TEST(FontSize, WidthScalesTheAdvance) {
    ScopedDc dc = ScopedDc::Recording(10, 10);
    HFONT natural = MakeFont(30, 0, "Courier New");
    int naturalWidth = MetricsOf(natural).averageWidth;
    EXPECT_GT(naturalWidth, 10);
    EXPECT_LT(naturalWidth, 20);
    HFONT doubled = MakeFont(30, 2 * naturalWidth, "Courier New");
    HGDIOBJ old = SelectObject(dc, doubled);
    SetTextAlign(dc, TA_UPDATECP);
    TextOutA(dc, 0, 0, "MM", 2);
    EXPECT_EQ(CurrentPosition(dc).x, 4 * naturalWidth);
    SelectObject(dc, natural);
    DeleteObject(doubled);
    TextOutA(dc, 0, 0, "M", 1);
    EXPECT_EQ(CurrentPosition(dc).x, 5 * naturalWidth);
    SelectObject(dc, old);
    DeleteObject(natural);
}

// A recording DC draws nothing but measures with the same font, so TA_UPDATECP positions agree.
TEST(FontSize, RecordingDcAdvancesLikeAnImageDc) {
    ScopedDc image = ScopedDc::Image(300, 40), recording = ScopedDc::Recording(300, 40);
    HFONT font = MakeFont(24, 0, "DejaVu Sans");
    HGDIOBJ old = nullptr;
    for (HDC dc : {HDC(image), HDC(recording)}) {
        old = SelectObject(dc, font);
        SetTextAlign(dc, TA_UPDATECP);
        TextOutA(dc, 0, 0, "Iiw FUEL USE", 12);
    }
    EXPECT_GT(CurrentPosition(image).x, 0);
    EXPECT_EQ(CurrentPosition(image).x, CurrentPosition(recording).x);
    for (HDC dc : {HDC(image), HDC(recording)}) SelectObject(dc, old);  // both held the stock font
    EXPECT_TRUE(DeleteObject(font));
}

TEST(Lstrlen, CountsUpToTheZero) {
    struct Case {
        const char* text;
        int length;
    };
    const Case cases[] = {{nullptr, 0}, {"", 0}, {" SETUP ", 7}, {"a\0b", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(lstrlenA(c.text), c.length);
    }
}

}  // namespace
}  // namespace gdi::testing
