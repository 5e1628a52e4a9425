// What the host draws around a display object: the device context it prepares for Update, and Title.
#include "gdi/gdi_device.h"
#include "host_fixture.h"

#include <algorithm>

namespace {

struct Seen {
    HGDIOBJ font = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    COLORREF textColour = 0;
    int bkMode = 0;
    int draws = 0;
};
Seen seen;

class TitledDisplay : public MFD {
public:
    TitledDisplay(DWORD w, DWORD h, VESSEL* v) : MFD(w, h, v) {}
    void Update(HDC hdc) override {
        ++seen.draws;
        seen.font = GetCurrentObject(hdc, OBJ_FONT);
        seen.pen = GetCurrentObject(hdc, OBJ_PEN);
        seen.brush = GetCurrentObject(hdc, OBJ_BRUSH);
        seen.textColour = gdi::TextColour(hdc);
        seen.bkMode = gdi::BkMode(hdc);
        Title(hdc, "Rider MFD V1.00");
    }
};

OAPI_MSGTYPE Proc(UINT msg, UINT, WPARAM wparam, LPARAM lparam) {
    if (msg != OAPI_MSG_MFD_OPENED) return 0;
    return reinterpret_cast<OAPI_MSGTYPE>(new TitledDisplay(wparam & 0xFFFF, wparam >> 16, reinterpret_cast<VESSEL*>(lparam)));
}

class MfdDrawingTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        seen = Seen();
        desc.name = name;
        desc.msgproc = Proc;
        display = host::OpenDisplay(oapiRegisterMFDMode(desc), 350, 250);
        hdc = gdi::CreateRecordingDC(350, 250);
    }
    void TearDown() override {
        gdi::DeleteDC(hdc);
        HostTest::TearDown();
    }
    std::vector<gdi::Call> Calls(gdi::Call::Op op) const {
        std::vector<gdi::Call> out;
        for (const gdi::Call& c : gdi::Calls(hdc))
            if (c.op == op) out.push_back(c);
        return out;
    }
    char name[8] = "Titled";
    MFDMODESPEC desc{};
    host::Display* display = nullptr;
    HDC hdc = nullptr;
};

TEST_F(MfdDrawingTest, RedrawSelectsTheCellSizedDefaultFontAndLeavesNothingAlive) {
    const gdi::LiveObjects before = gdi::Live();
    const HGDIOBJ original = gdi::SelectedFont(hdc);
    host::Redraw(display, hdc);
    EXPECT_EQ(seen.draws, 1);
    EXPECT_EQ(seen.bkMode, TRANSPARENT);
    const std::vector<gdi::Call> fonts = Calls(gdi::Call::CreateFontA);
    ASSERT_EQ(fonts.size(), 2u);   // one for the redraw, one for the title
    for (const gdi::Call& f : fonts) {
        EXPECT_EQ(f.a, 10);   // height: the cell's
        EXPECT_EQ(f.b, 10);   // width
        EXPECT_EQ(f.text, host::DEFAULT_MFD_FONT_FACE);
    }
    EXPECT_EQ(seen.font, fonts[0].object);
    EXPECT_EQ(gdi::SelectedFont(hdc), original);
    EXPECT_EQ(gdi::Live().total(), before.total());
}

// As the host prepares it: text colour MFD green, font 0, transparent background, the null brush and
// pen 0 (1 pixel, solid, MFD green); afterwards the null pen and the null brush, and every object the
// host made for the redraw selected out and deleted.
TEST_F(MfdDrawingTest, UpdateGetsTheHostsDeviceContextAndLeavesTheNullPenAndBrush) {
    SetTextColor(hdc, RGB(1, 2, 3));
    SetBkMode(hdc, OPAQUE);
    const gdi::LiveObjects before = gdi::Live();
    host::Redraw(display, hdc);
    ASSERT_EQ(seen.draws, 1);
    EXPECT_EQ(seen.textColour, host::MFD_GREEN);
    EXPECT_EQ(seen.bkMode, TRANSPARENT);
    EXPECT_EQ(seen.brush, GetStockObject(NULL_BRUSH));
    const std::vector<gdi::Call> pens = Calls(gdi::Call::CreatePen);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0].a, PS_SOLID);
    EXPECT_EQ(pens[0].b, 1);
    EXPECT_EQ(pens[0].colour, host::MFD_GREEN);
    EXPECT_EQ(seen.pen, pens[0].object);
    EXPECT_EQ(seen.font, Calls(gdi::Call::CreateFontA)[0].object);
    EXPECT_EQ(gdi::SelectedPen(hdc), GetStockObject(NULL_PEN));
    EXPECT_EQ(gdi::SelectedBrush(hdc), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(gdi::Live().pens, before.pens);
    EXPECT_EQ(gdi::Live().fonts, before.fonts);
    EXPECT_EQ(gdi::Live().brushes, before.brushes);
    // Both were deleted once nothing held them selected.
    const std::vector<gdi::Call> deleted = Calls(gdi::Call::DeleteObject);
    EXPECT_EQ(std::count_if(deleted.begin(), deleted.end(), [&](const gdi::Call& c) { return c.object == pens[0].object; }), 1);
}

TEST_F(MfdDrawingTest, TitleIsTransparentTitleColourTextHalfACellIn) {
    host::Redraw(display, hdc);
    const std::vector<gdi::Call> texts = Calls(gdi::Call::TextOutA);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Rider MFD V1.00");
    EXPECT_EQ(texts[0].position.x, 5);
    EXPECT_EQ(texts[0].position.y, 0);
    EXPECT_EQ(texts[0].textColour, host::TITLE_COLOUR);
    EXPECT_EQ(texts[0].bkMode, TRANSPARENT);
    EXPECT_EQ(texts[0].font, Calls(gdi::Call::CreateFontA)[1].object);
}

// Title leaves the caller's drawing state as it was, so the page's own text is not recoloured.
TEST_F(MfdDrawingTest, TitleRestoresTheCallersState) {
    SetTextColor(hdc, RGB(1, 2, 3));
    SetBkMode(hdc, OPAQUE);
    SetTextAlign(hdc, TA_UPDATECP);
    host::DisplayObject(display)->Update(hdc);   // straight to the object, without the host's preparation
    EXPECT_EQ(gdi::TextColour(hdc), RGB(1, 2, 3));
    EXPECT_EQ(gdi::BkMode(hdc), OPAQUE);
    EXPECT_EQ(GetTextAlign(hdc), static_cast<UINT>(TA_UPDATECP));
    const std::vector<gdi::Call> texts = Calls(gdi::Call::TextOutA);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].position.x, 5);   // at its place, not at the current position
}

TEST_F(MfdDrawingTest, RedrawOfAClosedDisplayDrawsNothing) {
    host::CloseDisplay(display);
    host::Redraw(display, hdc);
    host::Redraw(nullptr, hdc);
    EXPECT_EQ(seen.draws, 0);
    EXPECT_TRUE(gdi::Calls(hdc).empty());
}

}  // namespace
