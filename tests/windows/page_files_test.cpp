// The hand-over files between the Windows program and the comparison: what is written reads back
// unchanged, and a damaged file is refused with its name, never read past its end.
#include "page_files.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using page_files::Box;
using page_files::PageImage;

// GoogleTest constructs the fixture anew for each test, so the tests do not share a folder object.
class PageFilesTest : public ::testing::Test {
protected:
    rider_test::TempFolder folder;
    std::string Path(const char* name) const { return (folder.path() / name).string(); }
};

// The sides differ and the colours include 0x123456 and each pure channel, so swapped sides, rows
// or channels would show up.
TEST_F(PageFilesTest, ImageReadsBackPixelForPixel)
{
    PageImage written;
    written.width = 3;
    written.height = 2;
    written.pixels = {0x000000, 0xFFFFFF, 0x123456, 0xFF0000, 0x00FF00, 0x0000FF};
    std::string error;
    ASSERT_TRUE(page_files::WritePpm(Path("a.ppm"), written, &error)) << error;
    PageImage read;
    ASSERT_TRUE(page_files::ReadPpm(Path("a.ppm"), &read, &error)) << error;
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.pixels, written.pixels);
}

TEST_F(PageFilesTest, DamagedImagesAreRefused)
{
    // Three bytes, exactly one RGB pixel, so each case below can state its data in whole pixels.
    const std::string pixel(3, '\x7f');
    struct Case {
        const char* what;
        std::string bytes;
        bool reads;
    };
    // Each refused case aims at one check. The side of 65536 comes with all its data, so only the
    // limit can refuse it, while 65535 must still pass. "P6\n1 1" ends right after a digit, where
    // ReadHeaderNumber still expects a blank.
    const Case cases[] = {
        {"whole 1x1", "P6\n1 1\n255\n" + pixel, true},
        {"comment in the header", "P6\n# from wine\n1 1\n255\n" + pixel, true},
        {"largest side", "P6\n65535 1\n255\n" + std::string(65535 * 3, '\0'), true},
        {"side one past the largest", "P6\n65536 1\n255\n" + std::string(65536 * 3, '\0'), false},
        {"zero width", "P6\n0 1\n255\n", false},
        {"ASCII PPM", "P3\n1 1\n255\n0 0 0\n", false},
        {"16-bit maximum", "P6\n1 1\n65535\n" + pixel + pixel, false},
        {"data cut short", "P6\n2 1\n255\n" + pixel, false},
        {"data after the image", "P6\n1 1\n255\n" + pixel + "x", false},
        {"header cut short", "P6\n1 1", false},
        {"huge number", "P6\n99999999999999999999 1\n255\n", false},
        {"empty file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("c.ppm", c.bytes);
        PageImage read;
        std::string error;
        EXPECT_EQ(page_files::ReadPpm(Path("c.ppm"), &read, &error), c.reads) << error;
        // A refusal must name the file and leave the image as it was constructed, with width 0;
        // this holds ReadPpm to filling its output only on success.
        if (!c.reads) {
            EXPECT_NE(error.find("c.ppm"), std::string::npos) << error;
            EXPECT_EQ(read.width, 0);
        }
    }
    // Nothing writes this file, so the failure comes from fopen and not from the header checks.
    std::string error;
    PageImage none;
    EXPECT_FALSE(page_files::ReadPpm(Path("missing.ppm"), &none, &error));
}

TEST_F(PageFilesTest, BoxesReadBackWithTheirText)
{
    // Covers what the format could lose: blanks around a text, a negative origin, zero sizes with
    // an empty text, and a line break.
    const std::vector<Box> written = {{3, 0, 90, 8, 0, 0, "Rider MFD V1.00"},
                                      {27, 16, 42, 8, 1, 2, " SETUP "},
                                      {-5, 7, 0, 0, 0, 0, ""},
                                      {1, 2, 3, 4, 0, 0, "a\nb"}};
    std::string error;
    ASSERT_TRUE(page_files::WriteBoxes(Path("a.boxes"), written, &error)) << error;
    std::vector<Box> read;
    ASSERT_TRUE(page_files::ReadBoxes(Path("a.boxes"), &read, &error)) << error;
    // Has to stop the test on a mismatch, because the loop indexes both vectors by the same k.
    ASSERT_EQ(read.size(), written.size());
    for (size_t k = 0; k < read.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(read[k].x, written[k].x);
        EXPECT_EQ(read[k].y, written[k].y);
        EXPECT_EQ(read[k].width, written[k].width);
        EXPECT_EQ(read[k].height, written[k].height);
        EXPECT_EQ(read[k].inkLeft, written[k].inkLeft);
        EXPECT_EQ(read[k].inkRight, written[k].inkRight);
    }
    EXPECT_EQ(read[1].text, " SETUP ");   // leading and trailing blanks are the text's own
    EXPECT_EQ(read[3].text, "a b");       // a line break would split the record
}

TEST_F(PageFilesTest, BoxLinesThatAreNotSixIntegersAreRefusedWithTheirLine)
{
    struct Case {
        const char* line;
        bool reads;
    };
    // The third case has no line break, as the last line of a file may, and still reads.
    // 2147483647 is the largest int and the next value is refused. The lone "\n" fails because
    // strtol skips it as blank space and finds no digits.
    const Case cases[] = {
        {"1 2 3 4 0 0\n", true},
        {"1 2 3 4 0 0 text\n", true},
        {"1 2 3 4 0 0", true},
        {"-1 -2 0 0 -1 -1\n", true},
        {"2147483647 0 1 1 0 0\n", true},
        {"2147483648 0 1 1 0 0\n", false},
        {"1 2 3 4 0\n", false},
        {"1 2 3 4 0 0x\n", false},
        {"a 2 3 4 0 0\n", false},
        {"\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The valid first line puts the tested one second, so the expected ":2:" proves that lines
        // are counted and that an earlier good box does not hide a later bad one.
        folder.Write("c.boxes", std::string("0 0 1 1 0 0 first\n") + c.line);
        std::vector<Box> read;
        std::string error;
        EXPECT_EQ(page_files::ReadBoxes(Path("c.boxes"), &read, &error), c.reads);
        if (!c.reads) {
            EXPECT_NE(error.find("c.boxes:2:"), std::string::npos) << error;
        }
    }
}

}  // namespace
