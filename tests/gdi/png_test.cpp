// PNG output read back with cairo, Clear, and image DC sizes.
#include "gdi_test_support.h"

#include <cairo.h>
#include <unistd.h>

namespace gdi::testing {
namespace {

TEST(Png, WrittenImageReadsBackPixelForPixel) {
    ScopedDc dc = ScopedDc::Image(37, 21);
    Clear(dc, RGB(80, 80, 80));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(dc, brush);
    // The start point is set before the bracket opens and still becomes the first vertex. The
    // three lines leave the figure open and FillPath closes it, covering x 3..19 and y 2..14.
    MoveToEx(dc, 3, 2, nullptr);
    BeginPath(dc);
    LineTo(dc, 20, 2);
    LineTo(dc, 20, 15);
    LineTo(dc, 3, 15);
    EndPath(dc);
    FillPath(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 0, 0));
    TextOutA(dc, 22, 2, "88", 2);
    SelectObject(dc, old);
    DeleteObject(brush);

    // mkstemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal. The descriptor is closed at once because WritePng takes a path.
    char path[] = "/tmp/gdi_png_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::string error;
    ASSERT_TRUE(WritePng(dc, path, &error)) << error;
    cairo_surface_t* read = cairo_image_surface_create_from_png(path);
    // The surface holds the decoded image in memory, so the file can go before the checks that
    // might end the test early.
    unlink(path);
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    int width = 0, height = 0, stride = 0;
    const uint32_t* pixels = Pixels(dc, &width, &height, &stride);
    ASSERT_EQ(cairo_image_surface_get_width(read), width);
    ASSERT_EQ(cairo_image_surface_get_height(read), height);
    const unsigned char* data = cairo_image_surface_get_data(read);
    // Cairo gives its stride in bytes, so it is added to the byte pointer before the cast. The
    // stride from Pixels counts whole pixels and indexes the uint32_t array directly.
    int readStride = cairo_image_surface_get_stride(read);
    int differ = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t p = reinterpret_cast<const uint32_t*>(data + y * readStride)[x];
            // Adds 1 for a pixel whose colour differs or whose top byte, the alpha, is not fully
            // opaque. The mask is needed because Pixels leaves that byte at zero.
            differ += (p & 0xFFFFFFu) != pixels[y * stride + x] || (p >> 24) != 0xFF;
        }
    cairo_surface_destroy(read);
    EXPECT_EQ(differ, 0);
    // Guards against two equally blank images passing the comparison: (3, 2) is the first pixel of
    // the filled figure and (0, 0) is plain background.
    EXPECT_EQ(PixelAt(dc, 3, 2), PixelOf(RGB(0, 0, 255)));
    EXPECT_EQ(PixelAt(dc, 0, 0), PixelOf(RGB(80, 80, 80)));
}

TEST(Png, UnwritablePathFailsWithAMessage) {
    ScopedDc dc = ScopedDc::Image(4, 4);
    std::string error;
    EXPECT_FALSE(WritePng(dc, "/nonexistent-folder/frame.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/frame.png"), std::string::npos) << error;
    // With no DC and no string to put a message in, the call must still just return false.
    EXPECT_FALSE(WritePng(nullptr, "/tmp/x.png", nullptr));
}

TEST(Png, ClearFillsEveryPixel) {
    ScopedDc dc = ScopedDc::Image(5, 3);
    Clear(dc, RGB(216, 93, 0));
    EXPECT_TRUE(CoverageOf(dc, RGB(216, 93, 0)).IsExactly(0, 0, 4, 2));
}

TEST(Png, ImageSizes) {
    struct Case {
        int width, height;
        bool created;
    };
    // Zero, negative and very large sides are refused. The last row fails on a side of 40000
    // although it would hold only 80,000 pixels.
    const Case cases[] = {{1, 1, true}, {0, 5, false}, {5, 0, false}, {-1, 5, false}, {40000, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // A refused size leaves a null handle in ScopedDc, whose destructor then skips DeleteDC.
        ScopedDc dc = ScopedDc::Image(c.width, c.height);
        EXPECT_EQ(HDC(dc) != nullptr, c.created);
    }
}

}  // namespace
}  // namespace gdi::testing
