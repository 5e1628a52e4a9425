// Text placed by cells: the grid's origin rule, the colour modes, and the print buffer's limit.
#include "text_grid.h"

#include "gdi/gdi_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a fresh 400x600 recording context and checks the calls recorded on it. The cell
// size is held in the globals gridCellWidth and gridCellHeight, outside the context, so tests that
// place text by cell first call SetupTextGrid themselves.
class TextGridTest : public ::testing::Test {
protected:
    void SetUp() override { hdc = gdi::CreateRecordingDC(400, 600); }
    void TearDown() override { gdi::DeleteDC(hdc); }

    // Copies the matching calls in the order they were recorded, so indexes into the result follow
    // drawing order.
    std::vector<gdi::Call> CallsOf(gdi::Call::Op op) const
    {
        std::vector<gdi::Call> out;
        for (const gdi::Call& call : gdi::Calls(hdc))
            if (call.op == op) out.push_back(call);
        return out;
    }

    HDC hdc = nullptr;
};

TEST_F(TextGridTest, SetupStoresTheCellAlignsToTheCurrentPositionAndStartsAtCellZero)
{
    SetupTextGrid(hdc, 10, 20);
    EXPECT_EQ(gridCellWidth, 10);
    EXPECT_EQ(gridCellHeight, 20);
    const std::vector<gdi::Call>& calls = gdi::Calls(hdc);
    // An assertion, not an expectation: it ends the test before calls[0] is read from a list too
    // short to hold it.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, gdi::Call::SetTextAlign);
    // With TA_UPDATECP, GDI draws text at the current position and ignores the coordinates given
    // to the output call, so moving the position is what places a string.
    EXPECT_EQ(calls[0].a, TA_UPDATECP);
    const POINT at = gdi::CurrentPosition(hdc);
    // Half of the cell width 10. Only x has the half-cell shift; y is the plain row offset, 0 *
    // 20.
    EXPECT_EQ(at.x, 5);
    EXPECT_EQ(at.y, 0);
}

TEST_F(TextGridTest, MoveToCellPutsTheOriginHalfACellInAndKeepsNegativeAxes)
{
    struct Case {
        int cellW, cellH, column, row;
        POINT expected;
    };
    // Each case starts from (77, 33).
    const Case cases[] = {
        {10, 20, 3, 9, {35, 180}},
        {10, 20, 0, 0, {5, 0}},
        {10, 20, -1, 5, {77, 100}},
        {10, 20, 4, -1, {45, 33}},
        {10, 20, -1, -1, {77, 33}},
        {7, 15, 2, 1, {17, 15}},   // half of 7 is 3: integer division
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.cellW << "x" << c.cellH << ", cell (" << c.column
                                          << ", " << c.row << ")");
        SetupTextGrid(hdc, c.cellW, c.cellH);
        // Must follow SetupTextGrid, which itself moves to cell zero; in the other order a kept
        // axis would show 5 or 0 instead of 77 or 33.
        MoveToEx(hdc, 77, 33, nullptr);
        MoveToCell(hdc, c.column, c.row);
        const POINT at = gdi::CurrentPosition(hdc);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

TEST_F(TextGridTest, GetCurrentPositionReadsWithoutMoving)
{
    MoveToEx(hdc, 12, 34, nullptr);
    const POINT first = GetCurrentPosition(hdc);
    // The second read would differ if the first had moved the position.
    const POINT second = GetCurrentPosition(hdc);
    EXPECT_EQ(first.x, 12);
    EXPECT_EQ(first.y, 34);
    EXPECT_EQ(second.x, 12);
    EXPECT_EQ(second.y, 34);
    EXPECT_EQ(gdi::CurrentPosition(hdc).x, 12);
    EXPECT_EQ(gdi::CurrentPosition(hdc).y, 34);
}

TEST_F(TextGridTest, ColourModesSetModeThenBackgroundThenTextColour)
{
    SetTextOpaque(hdc, RGB(1, 2, 3), RGB(4, 5, 6));
    SetTextTransparent(hdc, RGB(7, 8, 9));
    const std::vector<gdi::Call>& calls = gdi::Calls(hdc);
    // Three calls for opaque, then two for transparent, which sets no background colour. The exact
    // count also rules out extra calls.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, gdi::Call::SetBkMode);
    EXPECT_EQ(calls[0].a, OPAQUE);
    EXPECT_EQ(calls[1].op, gdi::Call::SetBkColor);
    // The background is the second colour argument but is set before the text colour.
    EXPECT_EQ(calls[1].colour, RGB(4, 5, 6));
    EXPECT_EQ(calls[2].op, gdi::Call::SetTextColor);
    EXPECT_EQ(calls[2].colour, RGB(1, 2, 3));
    EXPECT_EQ(calls[3].op, gdi::Call::SetBkMode);
    EXPECT_EQ(calls[3].a, TRANSPARENT);
    EXPECT_EQ(calls[4].op, gdi::Call::SetTextColor);
    EXPECT_EQ(calls[4].colour, RGB(7, 8, 9));
}

TEST_F(TextGridTest, PrintAtCellDrawsAtTheCellInTheContextsColours)
{
    SetupTextGrid(hdc, 10, 20);
    SetTextOpaque(hdc, RGB(255, 255, 255), RGB(0, 0, 255));
    // Drops the setup calls, so the two empty checks at the end speak for PrintAtCell alone.
    gdi::ClearCalls(hdc);
    PrintAtCell(hdc, 3, 9, "%3.1f", 80.0);
    const std::vector<gdi::Call> texts = CallsOf(gdi::Call::TextOutA);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "80.0");
    EXPECT_EQ(texts[0].position.x, 35);
    EXPECT_EQ(texts[0].position.y, 180);
    // The recorded text call carries the mode and colours in force when it was drawn, so they can
    // still be read after the clear.
    EXPECT_EQ(texts[0].bkMode, OPAQUE);
    EXPECT_EQ(texts[0].textColour, RGB(255, 255, 255));
    EXPECT_EQ(texts[0].bkColour, RGB(0, 0, 255));
    EXPECT_TRUE(CallsOf(gdi::Call::SetTextColor).empty());
    EXPECT_TRUE(CallsOf(gdi::Call::SetBkMode).empty());
}

TEST_F(TextGridTest, PrintAtCellCutsALongResultTo251Characters)
{
    // Lengths on both sides of the limit: 250 and 251 print whole, 252 loses one character and 300
    // loses 49.
    const size_t lengths[] = {250, 251, 252, 300};
    SetupTextGrid(hdc, 10, 20);
    for (size_t length : lengths) {
        SCOPED_TRACE(::testing::Message() << length << " characters");
        std::string text;
        for (size_t k = 0; k < length; ++k) text += static_cast<char>('a' + k % 26);
        gdi::ClearCalls(hdc);
        PrintAtCell(hdc, 0, 1, "%s", text.c_str());
        const std::vector<gdi::Call> texts = CallsOf(gdi::Call::TextOutA);
        ASSERT_EQ(texts.size(), 1u);
        // substr stops at the end of a shorter string, so one expectation serves the 250 case too.
        EXPECT_EQ(texts[0].text, text.substr(0, 251));
    }
}

// The kept texts of recent values must never stand in for another value or format: every print,
// kept or fresh, shows what PrintAtCell formats. The sequence repeats values, tells -0 from 0, runs
// two formats over one value, cuts a 309-character result, and passes more distinct values than are
// kept, so that kept texts are replaced and then asked for again.
TEST_F(TextGridTest, PrintNumberAtCellShowsWhatPrintAtCellFormatsForEveryValue)
{
    struct Case {
        const char* format;
        double value;
    };
    // The order matters, since a kept text can only be wrong after earlier prints. 0.0 and -0.0
    // compare equal yet print as "0.0" and "-0.0", so equality of values is not enough to reuse a
    // text. 99.99 under "%02.f" gives "100", wider than the minimum of two.
    const Case cases[] = {
        {"%3.1f", 80.0},  {"%3.1f", 80.0},  {"%02.f", 80.0},  {"%3.1f", 0.0},   {"%3.1f", -0.0},
        {"%02.f", -0.0},  {"%02.f", 0.0},   {"%3.1f", 1e308}, {"%3.1f", 12.25}, {"%3.1f", 12.35},
        {"%02.f", 59.5},  {"%02.f", 99.99}, {"%3.1f", 1.0},   {"%3.1f", 2.0},   {"%3.1f", 3.0},
        {"%3.1f", 80.0},  {"%02.f", 80.0},  {"%3.1f", -0.0},  {"%3.1f", 1e308}, {"%3.1f", 0.0},
    };
    SetupTextGrid(hdc, 10, 20);
    for (size_t k = 0; k < sizeof cases / sizeof cases[0]; ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(::testing::Message() << "print " << k + 1 << ": \"" << c.format << "\" of " << c.value);
        gdi::ClearCalls(hdc);
        // The reference print comes first, making texts[0] the expected text and texts[1] the one
        // under test. Both name column 2, row 3, so the second starts at (25, 60) again, not where
        // the first text ended.
        PrintAtCell(hdc, 2, 3, c.format, c.value);
        PrintNumberAtCell(hdc, 2, 3, c.format, c.value);
        const std::vector<gdi::Call> texts = CallsOf(gdi::Call::TextOutA);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1].text, texts[0].text);
        EXPECT_EQ(texts[1].c, texts[0].c);
        EXPECT_EQ(texts[1].position.x, 25);
        EXPECT_EQ(texts[1].position.y, 60);
    }
}

// An opaque string's box covers what was at the cell; a transparent one leaves it.
TEST(TextGridPixels, OpaqueBoxCoversTransparentTextOverlays)
{
    struct Case {
        bool opaque;
        bool firstTextStays;
    };
    const Case cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opaque ? "opaque" : "transparent");
        // Pixels are needed here, so this test makes its own image context instead of using the
        // recording fixture.
        HDC hdc = gdi::CreateImageDC(200, 60);
        // A fixed-pitch face: blanks advance as far as the letters they cover.
        HFONT font = CreateFontA(20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH, "Courier New");
        HGDIOBJ previous = SelectObject(hdc, font);
        SetupTextGrid(hdc, 10, 20);
        SetTextTransparent(hdc, RGB(255, 0, 0));
        PrintAtCell(hdc, 1, 1, "%s", "XXXX");
        if (c.opaque) SetTextOpaque(hdc, RGB(0, 0, 255), RGB(0, 0, 0));
        else SetTextTransparent(hdc, RGB(0, 0, 255));
        // Blanks leave no ink of their own, so only the background box of opaque mode can remove
        // the red letters.
        PrintAtCell(hdc, 1, 1, "%s", "    ");
        int width = 0, height = 0, stride = 0;
        const uint32_t* pixels = gdi::Pixels(hdc, &width, &height, &stride);
        ASSERT_NE(pixels, nullptr);
        // Counts exact red with the top byte masked off; blended edge pixels don't count, and one
        // full red pixel is enough to show that the text stayed.
        int red = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((pixels[y * stride + x] & 0xFFFFFF) == 0xFF0000) ++red;
        EXPECT_EQ(red > 0, c.firstTextStays);
        // The font must be out of the context before DeleteObject, as GDI does not delete a font
        // that is still selected.
        SelectObject(hdc, previous);
        DeleteObject(font);
        gdi::DeleteDC(hdc);
    }
}

}  // namespace
