// The frame under the page, read back from the recorded calls: what is filled with which brush, which
// rules are drawn with which pen, and that every object is gone afterwards.
#include "page_frame.h"

#include "gdi/gdi_device.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// A line drawn outside a path, with the colour and width of the pen selected at that moment.
struct Segment {
    POINT from, to;
    COLORREF colour;
    int width;
};

struct Figure {
    std::vector<POINT> points;   // the point moved to, then the path's vertices
    // Colour of the brush selected when the path was filled, not when it was begun.
    COLORREF brush;
};

// Replays the recorded calls: the segments drawn with a visible pen and the filled figures.
struct FrameReplay {
    std::vector<Segment> segments;
    std::vector<Figure> figures;
    // Pens and brushes in the order they were made, kept with their handles so a test can follow
    // each one to its deletion.
    std::vector<gdi::Call> creations;

    // Goes through the calls once and keeps what a device context would: the selected pen and
    // brush, the current point and the open path. A figure's start must be set before BeginPath,
    // because a move inside a path changes the current point but adds no vertex.
    explicit FrameReplay(const std::vector<gdi::Call>& calls)
    {
        // Maps a handle to the call that made it, since a SelectObject call is looked up here by
        // its handle to learn colour and width.
        std::map<HGDIOBJ, gdi::Call> objects;
        gdi::Call pen{}, brush{};
        POINT at{0, 0};
        bool inPath = false;
        std::vector<POINT> path;
        for (const gdi::Call& call : calls) {
            switch (call.op) {
            case gdi::Call::CreatePen:
            case gdi::Call::CreateSolidBrush:
                // A handle that is made again after a deletion takes the newer call's data.
                objects[call.object] = call;
                creations.push_back(call);
                break;
            case gdi::Call::SelectObject:
                // The context's own objects have no creation call here, so selecting them back at
                // the end is passed over.
                if (objects.count(call.object)) {
                    const gdi::Call& made = objects[call.object];
                    (made.op == gdi::Call::CreatePen ? pen : brush) = made;
                }
                break;
            case gdi::Call::MoveToEx: at = {call.a, call.b}; break;
            case gdi::Call::BeginPath:
                inPath = true;
                // The path starts with the current point, which is why a figure has one more point
                // than it has LineTo calls.
                path = {at};
                break;
            case gdi::Call::EndPath: inPath = false; break;
            // The points are still there after EndPath; the next BeginPath is what replaces them.
            case gdi::Call::FillPath: figures.push_back({path, brush.colour}); break;
            case gdi::Call::LineTo: {
                const POINT to{call.a, call.b};
                // Lines inside a path are gathered for the fill and not counted as drawn; outside
                // one, a PS_NULL pen leaves no mark and so gives no segment.
                if (inPath) path.push_back(to);
                else if (pen.op == gdi::Call::CreatePen && pen.a != PS_NULL)
                    segments.push_back({at, to, pen.colour, pen.b});
                // Both kinds of line move the current point, so a following LineTo continues from
                // here.
                at = to;
                break;
            }
            default: break;
            }
        }
    }

    // An exact match, direction included: a rule drawn from right to left is not found by its
    // left-to-right ends.
    bool HasSegment(POINT from, POINT to, COLORREF colour, int width) const
    {
        for (const Segment& s : segments)
            if (s.from.x == from.x && s.from.y == from.y && s.to.x == to.x && s.to.y == to.y &&
                s.colour == colour && s.width == width)
                return true;
        return false;
    }
};

constexpr COLORREF RULE = RGB(0, 96, 0);
constexpr COLORREF SHADOW = RGB(32, 32, 32);

class PageFrameTest : public ::testing::Test {
protected:
    void SetUp() override { hdc = gdi::CreateRecordingDC(512, 600); }
    void TearDown() override { gdi::DeleteDC(hdc); }
    HDC hdc = nullptr;
};

TEST_F(PageFrameTest, HalfCellDividersAndConnectorsCutTheFractionOff)
{
    struct Case {
        DWORD cellW, cellH;
        int lampDivider, engineDivider, mainConnectors, hoverConnectors;
    };
    const Case cases[] = {
        {10, 20, 72, 390, 350, 410},
        {10, 15, 54, 292, 262, 307},   // 3.5 * 15 + 2 = 54.5, 19.5 * 15 = 292.5, ...
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell height " << c.cellH);
        // The context is shared by both rows; without this the replay would also hold the lines of
        // the row before.
        gdi::ClearCalls(hdc);
        DrawPageFrame(hdc, c.cellW, c.cellH, 350);
        const FrameReplay frame(gdi::Calls(hdc));
        const int w = static_cast<int>(c.cellW);
        EXPECT_TRUE(frame.HasSegment({4 * w, c.lampDivider}, {12 * w, c.lampDivider}, RULE, 2));
        EXPECT_TRUE(frame.HasSegment({3 * w, c.engineDivider}, {34 * w, c.engineDivider}, RULE, 2));
        for (int y : {c.mainConnectors, c.hoverConnectors}) {
            // The connectors run a pixel or two off the grid: with cells 10 wide the first goes
            // from 100 to 121 and the second from 222 to 231.
            EXPECT_TRUE(frame.HasSegment({10 * w, y}, {12 * w + 1, y}, RULE, 2)) << "y " << y;
            EXPECT_TRUE(frame.HasSegment({22 * w + 2, y}, {23 * w + 1, y}, RULE, 2)) << "y " << y;
        }
    }
}

TEST_F(PageFrameTest, BackgroundAndTitleRulesSpanTheLastDisplaysWidth)
{
    // The width of 300 differs from the context's 512, which shows that the frame takes its right
    // edge from the argument.
    DrawPageFrame(hdc, 10, 20, 300);
    const FrameReplay frame(gdi::Calls(hdc));
    ASSERT_FALSE(frame.figures.empty());
    const std::vector<POINT>& background = frame.figures[0].points;
    // The starting point and four lines; the checks below index into this list, so its size is
    // asserted first.
    ASSERT_EQ(background.size(), 5u);
    EXPECT_EQ(background[1].x, 300);
    EXPECT_EQ(background[2].x, 300);
    EXPECT_EQ(background[2].y, 480);
    // The rule lies 2 pixels below the first row of 20, and its one-pixel shadow right under it.
    EXPECT_TRUE(frame.HasSegment({0, 22}, {300, 22}, RULE, 2));
    EXPECT_TRUE(frame.HasSegment({0, 23}, {300, 23}, SHADOW, 1));
}

TEST_F(PageFrameTest, PanelsAreFilledInOrderWithTheirBrushesAndNoOutline)
{
    DrawPageFrame(hdc, 10, 20, 350);
    const FrameReplay frame(gdi::Calls(hdc));
    const COLORREF brushes[] = {RGB(80, 80, 80), RGB(32, 32, 32), RGB(32, 32, 32), RGB(0, 0, 0), RGB(0, 0, 0)};
    ASSERT_EQ(frame.figures.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(::testing::Message() << "panel " << k + 1);
        EXPECT_EQ(frame.figures[k].brush, brushes[k]);
        // Only the row can be compared below: the clock panel begins at x 29 but comes back to x
        // 30.
        const std::vector<POINT>& p = frame.figures[k].points;
        // Each figure comes back to the row it began on; FillPath closes it.
        EXPECT_EQ(p.back().y, p.front().y);
    }
    // The clock panel is L-shaped, its top edge stopping at column 19.
    const std::vector<POINT> clock = {{29, 178}, {190, 178}, {190, 202}, {340, 202},
                                      {340, 284}, {30, 284}, {30, 178}};
    // The size is asserted before the loop, which indexes both lists by the same vertex number.
    ASSERT_EQ(frame.figures[3].points.size(), clock.size());
    for (size_t k = 0; k < clock.size(); ++k) {
        EXPECT_EQ(frame.figures[3].points[k].x, clock[k].x) << "vertex " << k;
        EXPECT_EQ(frame.figures[3].points[k].y, clock[k].y) << "vertex " << k;
    }
}

TEST_F(PageFrameTest, ObjectsAreMadeInOrderAndDeletedAfterTheOldOnesAreBack)
{
    HGDIOBJ penBefore = gdi::SelectedPen(hdc);
    HGDIOBJ brushBefore = gdi::SelectedBrush(hdc);
    // Taken before the draw, so that objects which were alive already do not count against the
    // frame.
    const int liveBefore = gdi::Live().total();
    DrawPageFrame(hdc, 10, 20, 350);
    EXPECT_EQ(gdi::Live().total(), liveBefore);
    EXPECT_EQ(gdi::SelectedPen(hdc), penBefore);
    EXPECT_EQ(gdi::SelectedBrush(hdc), brushBefore);

    const FrameReplay frame(gdi::Calls(hdc));
    struct Made {
        gdi::Call::Op op;
        int style, width;
        COLORREF colour;
    };
    // Three pens first, then three brushes; the k < 3 tests further down depend on this order.
    // Style and width are compared for pens only and are 0 for the brushes.
    const Made made[] = {
        {gdi::Call::CreatePen, PS_NULL, 2, RGB(192, 192, 192)},
        {gdi::Call::CreatePen, PS_SOLID, 2, RGB(0, 96, 0)},
        {gdi::Call::CreatePen, PS_SOLID, 1, RGB(32, 32, 32)},
        {gdi::Call::CreateSolidBrush, 0, 0, RGB(80, 80, 80)},
        {gdi::Call::CreateSolidBrush, 0, 0, RGB(0, 0, 0)},
        {gdi::Call::CreateSolidBrush, 0, 0, RGB(32, 32, 32)},
    };
    ASSERT_EQ(frame.creations.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(::testing::Message() << "object " << k);
        EXPECT_EQ(frame.creations[k].op, made[k].op);
        EXPECT_EQ(frame.creations[k].colour, made[k].colour);
        if (made[k].op == gdi::Call::CreatePen) {
            EXPECT_EQ(frame.creations[k].a, made[k].style);
            EXPECT_EQ(frame.creations[k].b, made[k].width);
        }
    }

    // No object of the frame is deleted while it is still selected.
    HGDIOBJ pen = penBefore, brush = brushBefore;
    // Follows which pen and brush are selected from call to call. GDI does not delete an object
    // that is still selected, so each deletion must come after another object has taken its place.
    for (const gdi::Call& call : gdi::Calls(hdc)) {
        for (size_t k = 0; k < 6; ++k) {
            if (call.object != frame.creations[k].object) continue;
            if (call.op == gdi::Call::SelectObject) (k < 3 ? pen : brush) = call.object;
            if (call.op == gdi::Call::DeleteObject) {
                EXPECT_NE(call.object, k < 3 ? pen : brush);
            }
        }
        // The old pen and brush are not among the six creations, so their return has to be noted
        // separately; without it the object selected last would still look selected when it is
        // deleted.
        if (call.op == gdi::Call::SelectObject && call.object == penBefore) pen = penBefore;
        if (call.op == gdi::Call::SelectObject && call.object == brushBefore) brush = brushBefore;
    }
}

TEST(PageFramePixels, PanelsBackgroundAndRulesHaveTheirColours)
{
    HDC hdc = gdi::CreateImageDC(350, 500);
    DrawPageFrame(hdc, 10, 20, 350);
    int width = 0, height = 0, stride = 0;
    const uint32_t* pixels = gdi::Pixels(hdc, &width, &height, &stride);
    ASSERT_NE(pixels, nullptr);
    // The stride counts pixels, not bytes, and the mask drops the top byte, which carries no
    // colour.
    auto at = [&](int x, int y) { return pixels[y * stride + x] & 0xFFFFFF; };
    struct Case {
        const char* what;
        int x, y;
        uint32_t rgb;
    };
    // The title rule and its shadow are sampled on neighbouring rows, 22 and 23, so a rule drawn
    // too wide or a pixel too low shows. The last point lies above the background, where the frame
    // fills nothing.
    const Case cases[] = {
        {"background", 5, 100, 0x505050},
        {"mode-lamp box", 60, 50, 0x202020},
        {"engine panel", 200, 370, 0x000000},
        {"clock panel", 100, 240, 0x000000},
        {"title rule", 100, 22, 0x006000},
        {"title shadow", 100, 23, 0x202020},
        {"above the background", 5, 10, 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(at(c.x, c.y), c.rgb);
    }
    gdi::DeleteDC(hdc);
}

}  // namespace
