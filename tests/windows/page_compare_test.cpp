// Pixels are compared only outside the text boxes: a box masks exactly its width x height pixels from
// its corner and the ink beside it, clipped to the page; a difference just outside it counts.
#include "page_compare.h"

#include <gtest/gtest.h>

namespace {

using page_files::Box;
using page_files::PageImage;

PageImage Filled(int width, int height, uint32_t colour)
{
    PageImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, colour);
    return image;
}

// A 10 x 10 page that differs from a black one in the single pixel (x, y), against one box.
TEST(PageCompareTest, ABoxMasksItsOwnPixelsOnly)
{
    const Box box{2, 3, 4, 5, 0, 0, ""};   // columns 2 to 5, rows 3 to 7
    struct Case {
        int x, y;
        long differing;
    };
    const Case cases[] = {
        {2, 3, 0}, {5, 7, 0}, {1, 3, 1}, {6, 3, 1}, {2, 2, 1}, {2, 8, 1}, {5, 8, 1}, {6, 7, 1}, {0, 0, 1}, {9, 9, 1},
    };
    const PageImage black = Filled(10, 10, 0x000000);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
        PageImage other = black;
        other.pixels[static_cast<size_t>(c.y) * 10 + c.x] = 0x010000;
        const page_compare::Comparison result = page_compare::Compare(black, other, {box});
        EXPECT_EQ(result.differing, c.differing);
        EXPECT_EQ(result.masked, 20);
    }
}

TEST(PageCompareTest, BoxesAreClippedToThePage)
{
    struct Case {
        const char* what;
        Box box;
        long masked;
    };
    const Case cases[] = {
        {"inside", {0, 0, 10, 10, 0, 0, ""}, 100},
        {"over the left and top edges", {-3, -3, 5, 5, 0, 0, ""}, 4},
        {"over the right and bottom edges", {8, 8, 100, 100, 0, 0, ""}, 4},
        {"far outside", {2147483600, 2147483600, 2147483647, 2147483647, 0, 0, ""}, 0},
        {"no width", {3, 3, 0, 4, 0, 0, ""}, 0},
        {"negative height", {3, 3, 4, -4, 0, 0, ""}, 0},
        {"ink one pixel out on each side", {3, 3, 2, 2, 1, 1, ""}, 8},
        {"ink over the page's edges", {0, 0, 10, 1, 5, 5, ""}, 10},
        {"ink of a text without advance", {3, 3, 0, 2, 1, 1, ""}, 0},
        {"negative ink is none", {3, 3, 2, 2, -1, -1, ""}, 4},
    };
    const PageImage white = Filled(10, 10, 0xFFFFFF);
    const PageImage black = Filled(10, 10, 0x000000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const page_compare::Comparison result = page_compare::Compare(white, black, {c.box});
        EXPECT_EQ(result.masked, c.masked);
        EXPECT_EQ(result.differing, 100 - c.masked);
    }
}

TEST(PageCompareTest, OverlappingBoxesMaskEachPixelOnce)
{
    const PageImage a = Filled(10, 10, 0x000000);
    const page_compare::Comparison result =
        page_compare::Compare(a, a, {{0, 0, 4, 4, 0, 0, ""}, {2, 2, 4, 4, 0, 0, ""}, {0, 0, 4, 4, 0, 0, ""}});
    EXPECT_EQ(result.masked, 16 + 16 - 4);
    EXPECT_EQ(result.differing, 0);
}

// Only red, green and blue count: the unused top byte of a 32-bit DIB pixel is not a colour.
TEST(PageCompareTest, TheTopByteIsNoColour)
{
    PageImage a = Filled(2, 1, 0x00123456);
    PageImage b = Filled(2, 1, 0xFF123456);
    EXPECT_EQ(page_compare::Compare(a, b, {}).differing, 0);
}

TEST(PageCompareTest, PagesOfDifferentSizesAreNotCompared)
{
    const page_compare::Comparison result = page_compare::Compare(Filled(10, 10, 0), Filled(10, 9, 0), {});
    EXPECT_EQ(result.differing, -1);
    EXPECT_TRUE(page_compare::DifferenceImage(Filled(10, 10, 0), Filled(9, 10, 0), {}).pixels.empty());
    PageImage broken = Filled(10, 10, 0);
    broken.pixels.pop_back();
    EXPECT_EQ(page_compare::Compare(broken, Filled(10, 10, 0), {}).differing, -1);
}

TEST(PageCompareTest, DifferenceImageMarksWhatDiffersAndWhatWasMasked)
{
    PageImage a = Filled(3, 1, 0x808080);
    PageImage b = a;
    b.pixels[1] = 0x000000;
    b.pixels[2] = 0x000000;
    const PageImage picture = page_compare::DifferenceImage(a, b, {{2, 0, 1, 1, 0, 0, ""}});
    ASSERT_EQ(picture.pixels.size(), 3u);
    EXPECT_EQ(picture.pixels[0], 0x202020u);   // agrees: dimmed
    EXPECT_EQ(picture.pixels[1], 0xFF0000u);   // differs
    EXPECT_EQ(picture.pixels[2], 0x000040u);   // masked
}

}  // namespace
