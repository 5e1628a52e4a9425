// MoveToEx and LineTo: where pens of one and two pixels land, and what a null pen and a path do.
#include "gdi_test_support.h"

namespace gdi::testing {
namespace {

constexpr COLORREF RULE = RGB(0, 96, 0);

class LineTest : public ::testing::Test {
protected:
    ScopedDc dc = ScopedDc::Image(20, 20);

    // Draws one line from -> to with a pen of that width and selects the DC's pen back.
    void Draw(int width, POINT from, POINT to) {
        HPEN pen = CreatePen(PS_SOLID, width, RULE);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, from.x, from.y, nullptr);
        LineTo(dc, to.x, to.y);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
};

TEST_F(LineTest, PensLandOnGdisPixels) {
    struct Case {
        const char* name;
        int width;
        POINT from, to;
        int x0, y0, x1, y1;  // the pixels covered, inclusive
    };
    const Case cases[] = {
        // One pixel: the start pixel, not the end pixel.
        {"1 px left to right", 1, {2, 5}, {8, 5}, 2, 5, 7, 5},
        {"1 px right to left", 1, {8, 5}, {2, 5}, 3, 5, 8, 5},
        {"1 px downward", 1, {4, 1}, {4, 9}, 4, 1, 4, 8},
        {"1 px upward", 1, {4, 9}, {4, 1}, 4, 2, 4, 9},
        {"1 px one pixel long", 1, {6, 6}, {7, 6}, 6, 6, 6, 6},
        // Two pixels: centred on the integer coordinate (rows y - 1 and y), round ends reach one
        // pixel beyond the start.
        {"2 px left to right", 2, {2, 5}, {8, 5}, 1, 4, 8, 5},
        {"2 px right to left", 2, {8, 5}, {2, 5}, 1, 4, 8, 5},
        {"2 px downward", 2, {4, 1}, {4, 9}, 3, 0, 4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(dc, RGB(0, 0, 0));
        Draw(c.width, c.from, c.to);
        Coverage covered = CoverageOf(dc, RULE);
        EXPECT_TRUE(covered.IsExactly(c.x0, c.y0, c.x1, c.y1)) << Describe(covered);
    }
}

TEST_F(LineTest, EmptyLineDrawsNothing) {
    Draw(1, {5, 5}, {5, 5});
    Draw(2, {9, 9}, {9, 9});
    EXPECT_EQ(CoverageOf(dc, RULE).count, 0);
}

// Consecutive LineTo calls leave no gap at the corners: each segment starts on the pixel the one
// before left out.
TEST_F(LineTest, OutlineIsClosedAtTheCorners) {
    HPEN pen = CreatePen(PS_SOLID, 1, RULE);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 2, 2, nullptr);
    LineTo(dc, 8, 2);
    LineTo(dc, 8, 6);
    LineTo(dc, 2, 6);
    LineTo(dc, 2, 2);
    SelectObject(dc, old);
    DeleteObject(pen);
    Coverage outline = CoverageOf(dc, RULE);
    EXPECT_EQ(outline.count, 2 * 6 + 2 * 4);
    EXPECT_TRUE(outline.minX == 2 && outline.maxX == 8 && outline.minY == 2 && outline.maxY == 6) << Describe(outline);
    for (POINT corner : {POINT{2, 2}, POINT{8, 2}, POINT{8, 6}, POINT{2, 6}}) {
        SCOPED_TRACE(std::to_string(corner.x) + "," + std::to_string(corner.y));
        EXPECT_EQ(PixelAt(dc, corner.x, corner.y), PixelOf(RULE));
    }
    EXPECT_EQ(PixelAt(dc, 5, 4), 0u);
}

TEST_F(LineTest, NullPenMovesWithoutDrawing) {
    HPEN pen = CreatePen(PS_NULL, 2, RGB(192, 192, 192));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 1, 1, nullptr);
    EXPECT_TRUE(LineTo(dc, 15, 12));
    EXPECT_EQ(CurrentPosition(dc).x, 15);
    EXPECT_EQ(CurrentPosition(dc).y, 12);
    EXPECT_EQ(CoverageOf(dc, RGB(192, 192, 192)).count, 0);
    SelectObject(dc, old);
    DeleteObject(pen);
}

TEST_F(LineTest, StockPenIsBlackAndOnePixel) {
    Clear(dc, RGB(255, 255, 255));
    MoveToEx(dc, 3, 3, nullptr);
    LineTo(dc, 9, 3);
    EXPECT_TRUE(CoverageOf(dc, RGB(0, 0, 0)).IsExactly(3, 3, 8, 3)) << Describe(CoverageOf(dc, RGB(0, 0, 0)));
}

TEST_F(LineTest, MoveToExHandsBackThePreviousPosition) {
    POINT previous{-1, -1};
    EXPECT_TRUE(MoveToEx(dc, 7, 3, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    EXPECT_TRUE(MoveToEx(dc, 11, 12, nullptr));
    EXPECT_TRUE(MoveToEx(dc, 0, 0, &previous));
    EXPECT_EQ(previous.x, 11);
    EXPECT_EQ(previous.y, 12);
}

TEST_F(LineTest, InsidePathBracketTheLineIsNotDrawn) {
    HPEN pen = CreatePen(PS_SOLID, 1, RULE);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 2, 2, nullptr);
    BeginPath(dc);
    LineTo(dc, 12, 2);
    EXPECT_EQ(CurrentPosition(dc).x, 12);
    EndPath(dc);
    EXPECT_EQ(CoverageOf(dc, RULE).count, 0);
    SelectObject(dc, old);
    DeleteObject(pen);
}

TEST(LineCalls, InvalidDcFails) {
    int notADc = 0;
    HDC bogus = reinterpret_cast<HDC>(&notADc);
    EXPECT_FALSE(MoveToEx(bogus, 1, 1, nullptr));
    EXPECT_FALSE(LineTo(bogus, 2, 2));
    EXPECT_FALSE(LineTo(nullptr, 2, 2));
}

}  // namespace
}  // namespace gdi::testing
