// The page's pixels in a few states, at two display sizes, against stored PNGs. To regenerate after a
// change meant to alter the page: RIDER_UPDATE_GOLDEN=1 ui_tests --gtest_filter='PageGolden*' (then look
// at tests/ui/golden/ before committing). Every run writes what it drew to the build's ui-pages folder.
#include "controls.h"
#include "core/sequencer.h"
#include "ui_fixture.h"

#include <cairo.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using ui_test::UiTest;

struct GoldenState {
    const char* name;
    // Brings the focus slot into the state, after the first draw; returns the blink phase to draw in.
    std::function<uint8_t(host::Display*)> reach;
};

void StepTo(double t)
{
    host::SetSimTime(t);
    StepSequences();
}

void Type(host::Display* display, const char* text)
{
    host::PressKey(display, KEY_INPUT_VALUE);
    host::ConfirmInputBox(text);
}

// Coast 10 s, burn 5 s, main 80 %, started at 100 s.
void StartRun(host::Display* display)
{
    host::SetSimTime(100.0);
    Type(display, "10");
    host::PressKey(display, KEY_NEXT_LINE);
    Type(display, "5");
    host::PressKey(display, KEY_NEXT_LINE);
    Type(display, "80");
    host::PressKey(display, KEY_RUN_STOP);
}

const GoldenState STATES[] = {
    {"first_draw", [](host::Display*) -> uint8_t { return 0; }},
    {"setup_lit", [](host::Display*) -> uint8_t {
         sequenceSlots[0].coastTime = 83.25;
         return 1;
     }},
    {"countdown_ignition", [](host::Display* d) -> uint8_t {
         StartRun(d);
         StepTo(108.5);
         return 1;
     }},
    {"burn_lit", [](host::Display* d) -> uint8_t {
         StartRun(d);
         StepTo(110.0);
         StepTo(112.25);
         return 1;
     }},
    {"burn_dark", [](host::Display* d) -> uint8_t {
         StartRun(d);
         StepTo(110.0);
         StepTo(112.25);
         return 0;
     }},
    {"abort", [](host::Display* d) -> uint8_t {
         StartRun(d);
         StepTo(110.0);
         host::PressKey(d, KEY_RUN_STOP);
         return 1;
     }},
};

struct Size {
    uint32_t width, height;
};
const Size SIZES[] = {{240, 200}, {512, 512}};

class PageGoldenTest : public UiTest {
protected:
    HDC DrawState(const GoldenState& state, Size size)
    {
        AddShip();
        host::Display* display = Open(size.width, size.height);
        HDC hdc = gdi::CreateImageDC(static_cast<int>(size.width), static_cast<int>(size.height));
        host::Redraw(display, hdc);
        blink = state.reach(display);
        host::Redraw(display, hdc);
        return hdc;
    }
};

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
    for (const Size& size : SIZES) {
        for (const GoldenState& state : STATES) {
            const std::string name =
                std::string(state.name) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
            SCOPED_TRACE(name);
            TearDown();
            SetUp();
            HDC hdc = DrawState(state, size);
            std::string error;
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
