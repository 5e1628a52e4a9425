// BeginPath, EndPath, FillPath: which pixels a filled figure covers, and the bracket's rules.
#include "gdi_test_support.h"

namespace gdi::testing {
namespace {

constexpr COLORREF PANEL = RGB(80, 80, 80);
constexpr COLORREF OUTLINE = RGB(0, 255, 0);

class PathTest : public ::testing::Test {
protected:
    ScopedDc dc = ScopedDc::Image(24, 16);
    HBRUSH brush = CreateSolidBrush(PANEL);
    HPEN pen = CreatePen(PS_SOLID, 1, OUTLINE);  // selected to show that FillPath draws no outline
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);

    ~PathTest() override {
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
    }

    // The figure as the page draws one: move to the first vertex, then a LineTo to each further one.
    void Figure(std::initializer_list<POINT> vertices) {
        auto v = vertices.begin();
        MoveToEx(dc, v->x, v->y, nullptr);
        for (++v; v != vertices.end(); ++v) LineTo(dc, v->x, v->y);
    }
};

TEST_F(PathTest, RectangleFillsLikeGdi) {
    struct Case {
        const char* name;
        POINT a, b;          // opposite corners
        int x0, y0, x1, y1;  // pixels covered, inclusive
    };
    const Case cases[] = {
        {"at the origin", {0, 0}, {10, 5}, 0, 0, 9, 4},
        {"away from the origin", {3, 2}, {7, 9}, 3, 2, 6, 8},
        {"one pixel", {5, 5}, {6, 6}, 5, 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(dc, RGB(0, 0, 0));
        MoveToEx(dc, c.a.x, c.a.y, nullptr);
        ASSERT_TRUE(BeginPath(dc));
        LineTo(dc, c.b.x, c.a.y);
        LineTo(dc, c.b.x, c.b.y);
        LineTo(dc, c.a.x, c.b.y);
        LineTo(dc, c.a.x, c.a.y);
        ASSERT_TRUE(EndPath(dc));
        ASSERT_TRUE(FillPath(dc));
        Coverage filled = CoverageOf(dc, PANEL);
        EXPECT_TRUE(filled.IsExactly(c.x0, c.y0, c.x1, c.y1)) << Describe(filled);
        EXPECT_EQ(CoverageOf(dc, OUTLINE).count, 0);
    }
}

// Like the clock panel: the path is left open; FillPath closes it.
TEST_F(PathTest, LShapeIsClosedAndFilled) {
    MoveToEx(dc, 2, 2, nullptr);
    BeginPath(dc);
    Figure({{2, 2}, {10, 2}, {10, 6}, {20, 6}, {20, 12}, {2, 12}});
    EndPath(dc);
    FillPath(dc);
    EXPECT_EQ(CoverageOf(dc, PANEL).count, 8 * 4 + 18 * 6);
    EXPECT_EQ(PixelAt(dc, 9, 5), PixelOf(PANEL));   // last pixel of the upper arm
    EXPECT_EQ(PixelAt(dc, 10, 5), 0u);              // the notch
    EXPECT_EQ(PixelAt(dc, 19, 6), PixelOf(PANEL));
    EXPECT_EQ(PixelAt(dc, 19, 12), 0u);
}

TEST_F(PathTest, MoveInsideBracketStartsAnotherFigure) {
    BeginPath(dc);
    Figure({{1, 1}, {4, 1}, {4, 4}, {1, 4}});
    Figure({{10, 10}, {13, 10}, {13, 13}, {10, 13}});
    EndPath(dc);
    FillPath(dc);
    EXPECT_EQ(CoverageOf(dc, PANEL).count, 9 + 9);
    EXPECT_EQ(PixelAt(dc, 7, 7), 0u);
}

TEST_F(PathTest, FillUsesTheBrushSelectedAtFillTime) {
    BeginPath(dc);
    Figure({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EndPath(dc);
    HBRUSH other = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, other);
    FillPath(dc);
    SelectObject(dc, brush);
    DeleteObject(other);
    EXPECT_EQ(CoverageOf(dc, RGB(0, 0, 255)).count, 16);
}

TEST_F(PathTest, BracketRules) {
    EXPECT_FALSE(EndPath(dc)) << "no bracket open";
    EXPECT_FALSE(FillPath(dc)) << "no path";
    BeginPath(dc);
    Figure({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_FALSE(FillPath(dc)) << "bracket still open";
    EXPECT_TRUE(EndPath(dc));
    EXPECT_FALSE(EndPath(dc)) << "already closed";
    EXPECT_TRUE(FillPath(dc));
    EXPECT_FALSE(FillPath(dc)) << "the path is discarded by the fill";
    EXPECT_EQ(CoverageOf(dc, PANEL).count, 16);
}

TEST_F(PathTest, BeginPathDiscardsAnEarlierPath) {
    BeginPath(dc);
    Figure({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EndPath(dc);
    BeginPath(dc);
    Figure({{10, 10}, {12, 10}, {12, 12}, {10, 12}});
    EndPath(dc);
    FillPath(dc);
    Coverage filled = CoverageOf(dc, PANEL);
    EXPECT_TRUE(filled.IsExactly(10, 10, 11, 11)) << Describe(filled);
}

TEST(PathCalls, StockBrushIsWhite) {
    ScopedDc dc = ScopedDc::Image(8, 8);
    MoveToEx(dc, 0, 0, nullptr);
    BeginPath(dc);
    LineTo(dc, 3, 0);
    LineTo(dc, 3, 3);
    LineTo(dc, 0, 3);
    EndPath(dc);
    FillPath(dc);
    EXPECT_TRUE(CoverageOf(dc, RGB(255, 255, 255)).IsExactly(0, 0, 2, 2));
}

// The host selects the null brush and pen around a redraw: a fill with them paints nothing, a line
// with them draws nothing, and the path is used up all the same.
TEST(PathCalls, NullBrushAndPenPaintNothing) {
    ScopedDc dc = ScopedDc::Image(8, 8);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SelectObject(dc, GetStockObject(NULL_PEN));
    MoveToEx(dc, 0, 0, nullptr);
    BeginPath(dc);
    LineTo(dc, 3, 0);
    LineTo(dc, 3, 3);
    LineTo(dc, 0, 3);
    EndPath(dc);
    EXPECT_TRUE(FillPath(dc));
    EXPECT_FALSE(FillPath(dc)) << "the path is discarded by the fill";
    LineTo(dc, 7, 7);
    EXPECT_EQ(CoverageOf(dc, RGB(0, 0, 0)).count, 64) << "every pixel still black";
}

TEST(PathCalls, RecordingDcKeepsTheBracketButDrawsNothing) {
    ScopedDc dc = ScopedDc::Recording(8, 8);
    EXPECT_TRUE(BeginPath(dc));
    LineTo(dc, 3, 0);
    LineTo(dc, 3, 3);
    EXPECT_FALSE(FillPath(dc));
    EXPECT_TRUE(EndPath(dc));
    EXPECT_TRUE(FillPath(dc));
    EXPECT_EQ(Pixels(dc, nullptr, nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace gdi::testing
