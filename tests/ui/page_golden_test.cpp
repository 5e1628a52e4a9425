// The page's pixels in the page states of the Windows comparison (tests/support/page_states.cpp), drawn by
// the module file at two display sizes, against stored PNGs. To regenerate after a change meant to alter
// the page: RIDER_UPDATE_GOLDEN=1 ui_tests --gtest_filter='PageGolden*' (then look at tests/ui/golden/
// before committing). Every run writes what it drew to the build's ui-pages folder.
#include "page_states.h"
#include "ui_fixture.h"

#include <cairo.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

using ui_test::UiTest;

class PageGoldenTest : public UiTest {};

// Differing pixels (RGB), or -1 when the sizes differ or the file does not read.
int CompareWithPng(HDC hdc, const std::string& path)
{
    cairo_surface_t* golden = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(golden) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(golden);
        return -1;
    }
    int width = 0, height = 0, stride = 0;
    const uint32_t* pixels = gdi::Pixels(hdc, &width, &height, &stride);
    int differing = -1;
    if (pixels && cairo_image_surface_get_width(golden) == width && cairo_image_surface_get_height(golden) == height) {
        cairo_surface_flush(golden);
        const unsigned char* data = cairo_image_surface_get_data(golden);
        const int goldenStride = cairo_image_surface_get_stride(golden);
        differing = 0;
        for (int y = 0; y < height; ++y) {
            const uint32_t* mine = pixels + y * stride;   // stride in pixels
            const uint32_t* theirs = reinterpret_cast<const uint32_t*>(data + y * goldenStride);
            for (int x = 0; x < width; ++x) differing += (mine[x] & 0xFFFFFF) != (theirs[x] & 0xFFFFFF);
        }
    }
    cairo_surface_destroy(golden);
    return differing;
}

TEST_F(PageGoldenTest, PagesMatchTheStoredPictures)
{
    const char* update = getenv("RIDER_UPDATE_GOLDEN");
    const bool updating = update && std::string(update) == "1";
    std::filesystem::create_directories(RIDER_PAGES_DIR);
    for (size_t s = 0; s < page_states::SIZE_COUNT; ++s) {
        for (size_t k = 0; k < page_states::STATE_COUNT; ++k) {
            const page_states::PageSize size = page_states::SIZES[s];
            const std::string name = page_states::PageName(page_states::STATES[k], size) + ".png";
            SCOPED_TRACE(name);
            HDC hdc = gdi::CreateImageDC(static_cast<int>(size.width), static_cast<int>(size.height));
            std::string error;
            ASSERT_TRUE(page_states::DrawPage(RIDER_MODULE_FILE, page_states::STATES[k], size, hdc, {}, &error))
                << error;
            EXPECT_TRUE(gdi::WritePng(hdc, std::string(RIDER_PAGES_DIR) + "/" + name, &error)) << error;
            const std::string golden = std::string(RIDER_GOLDEN_DIR) + "/" + name;
            if (updating) {
                EXPECT_TRUE(gdi::WritePng(hdc, golden, &error)) << error;
            } else {
                EXPECT_EQ(CompareWithPng(hdc, golden), 0)
                    << golden << " differs or is missing; RIDER_UPDATE_GOLDEN=1 writes it anew";
            }
            gdi::DeleteDC(hdc);
        }
    }
}

}  // namespace
