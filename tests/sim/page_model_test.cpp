/*
 * Feeds drawing calls to DecodePage and checks the PageModel it fills: lamps, state, clock,
 * figures, title, panels and fonts. Most tests build the calls by hand with PageCalls, whose
 * methods append to one list in drawing order, and Decode reads that list into a fresh page. One
 * test draws on a recording DC instead and decodes it twice, in place and from its Calls,
 * expecting the same page. The last test turns colours into words.
 */
#include "page_model.h"

#include "colour_names.h"

#include <gtest/gtest.h>

namespace {

using namespace page_colour;

// The calls of a redraw on a 10 x 20 cell, built item by item.
class PageCalls {
public:
    static constexpr int W = 10, H = 20;
    // Puts a text where the page draws it: half a cell in from the column's left edge and at the
    // top of the row. Column 12, row 18 becomes pixel (125, 360). It returns the object, so that
    // calls can be chained in drawing order.
    PageCalls& Text(int col, int row, const char* text, COLORREF fg, COLORREF bg, bool opaque, HFONT font = nullptr) {
        gdi::Call c{};
        c.op = gdi::Call::TextOutA;
        c.text = text;
        c.position = POINT{col * W + W / 2, row * H};
        c.textColour = fg;
        c.bkColour = bg;
        c.bkMode = opaque ? OPAQUE : TRANSPARENT;
        c.font = font;
        calls.push_back(c);
        return *this;
    }
    // A lamp differs in colours alone: white on its own colour when lit, black on grey when dark.
    // The label is drawn either way, so its presence says nothing about the lamp.
    PageCalls& Lamps(bool setup, bool run) {
        Text(4, 2, " SETUP ", setup ? WHITE : BLACK, setup ? SETUP_GREEN : LAMP_OFF_GREY, true);
        return Text(4, 4, "  RUN  ", run ? WHITE : BLACK, run ? RED : LAMP_OFF_GREY, true);
    }
    PageCalls& Coast(COLORREF fg, COLORREF bg) { return Text(3, 9, " COAST ", fg, bg, true); }
    // Draws the "@@" backgrounds first and the figures over them at the same cells, so the decoder
    // has to take the later text. A null h leaves out hours, minutes and seconds together, and a
    // null f the fraction; both null leave the bare backgrounds of the dark phase.
    PageCalls& Clock(const char* h, const char* m, const char* s, const char* f, COLORREF fcolour) {
        for (int col : {4, 14, 23}) Text(col, 11, "@@", SEGMENT_GREY, BLACK, false);
        Text(30, 11, "@@", SEGMENT_GREY, BLACK, false);
        if (h) Text(4, 11, h, RED, BLACK, false).Text(14, 11, m, RED, BLACK, false).Text(23, 11, s, RED, BLACK, false);
        if (f) Text(30, 11, f, fcolour, BLACK, false);
        return *this;
    }
    PageModel Decode() const {
        PageModel page{};
        DecodePage(calls, W, H, &page);
        return page;
    }
    std::vector<gdi::Call> calls;
};

// SETUP is dark in each case, so the state can't come from that lamp. A dark RUN gives Setup
// whatever COAST looks like. With RUN lit, white on selection blue is Countdown; changing the text
// colour or the background alone is enough to make it Burn.
TEST(PageModel, StateFromTheLampsAndTheCoastLabel) {
    struct Case {
        const char* what;
        bool run;
        COLORREF coastFg, coastBg;
        PageState state;
    } cases[] = {
        {"RUN dark", false, WHITE, SELECTION_BLUE, PageState::Setup},
        {"RUN dark, cursor on COAST", false, WHITE, CURSOR_GREY, PageState::Setup},
        {"RUN lit, COAST white on selection blue", true, WHITE, SELECTION_BLUE, PageState::Countdown},
        {"RUN lit, COAST dark", true, BLACK, LAMP_OFF_GREY, PageState::Burn},
        {"RUN lit, COAST black on selection blue", true, BLACK, SELECTION_BLUE, PageState::Burn},
        {"RUN lit, COAST white on red", true, WHITE, RED, PageState::Burn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageModel page = PageCalls().Lamps(false, c.run).Coast(c.coastFg, c.coastBg).Decode();
        EXPECT_TRUE(page.drawn);
        EXPECT_EQ(page.runLamp, c.run);
        EXPECT_EQ(page.state, c.state);
    }
}

// The page read in place from a recording DC's record is the page read from its Calls: texts of every
// length the words pack (4, 5, 7 and 8 characters, and none), fonts, a filled panel, the title.
TEST(PageModel, ARecordReadInPlaceDecodesAsItsCalls) {
    constexpr int W = PageCalls::W, H = PageCalls::H;
    HDC dc = gdi::CreateRecordingDC(400, 500);
    // Sets colours and mode on the DC before each text, since TextOutA has no arguments for them
    // and draws with what the DC holds.
    auto at = [&](int col, int row, const char* text, COLORREF fg, COLORREF bg, int mode) {
        SetTextColor(dc, fg);
        SetBkColor(dc, bg);
        SetBkMode(dc, mode);
        TextOutA(dc, col * W + W / 2, row * H, text, lstrlenA(text));
    };
    // Pixel (3, 1) is no cell's text origin: column 0 would start at x = 5 and row 0 at y = 0.
    // That is how the title is placed apart from the page's own texts.
    TextOutA(dc, 3, 1, "Rider MFD", 9);
    at(4, 2, " SETUP ", WHITE, SETUP_GREEN, OPAQUE);
    at(4, 4, "  RUN  ", BLACK, LAMP_OFF_GREY, OPAQUE);
    at(3, 9, " COAST ", WHITE, SELECTION_BLUE, OPAQUE);
    // Three cells high. It stays selected for the backgrounds and the figures of the clock, then
    // the old font comes back for the plain figures below.
    HFONT clock = CreateFontA(3 * H, W, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Digital dream Fat");
    HGDIOBJ old = SelectObject(dc, clock);
    for (int col : {4, 14, 23, 30}) at(col, 11, "@@", SEGMENT_GREY, BLACK, TRANSPARENT);
    at(4, 11, "00", RED, BLACK, TRANSPARENT);
    at(14, 11, "01", RED, BLACK, TRANSPARENT);
    at(23, 11, "", RED, BLACK, TRANSPARENT);
    at(30, 11, "88", DIM_RED, BLACK, TRANSPARENT);
    // The old font goes back in before the clock font is deleted, because GDI objects must not be
    // deleted while a DC has them selected. The brush below is handled in the same order.
    SelectObject(dc, old);
    DeleteObject(clock);
    at(12, 18, "80.0", WHITE, BLACK, TRANSPARENT);
    at(23, 18, "1234.56", WHITE, BLACK, TRANSPARENT);
    at(12, 21, "12345678", WHITE, BLACK, TRANSPARENT);
    HBRUSH panel = CreateSolidBrush(RGB(32, 32, 32));
    old = SelectObject(dc, panel);
    // Sets the current position, from which the first LineTo inside the path starts.
    MoveToEx(dc, 10, 10, nullptr);
    BeginPath(dc);
    LineTo(dc, 50, 10);
    LineTo(dc, 50, 40);
    EndPath(dc);
    FillPath(dc);
    SelectObject(dc, old);
    DeleteObject(panel);

    PageModel inPlace{}, copied{};
    // Both decodes must come before DeleteDC, as both read the record the DC holds.
    DecodePage(dc, W, H, &inPlace);
    DecodePage(gdi::Calls(dc), W, H, &copied);
    gdi::DeleteDC(dc);
    // Equal counts come first, and fatally, since the loop uses one index for both arrays.
    ASSERT_EQ(inPlace.textCount, copied.textCount);
    for (int i = 0; i < copied.textCount; ++i) {
        SCOPED_TRACE(copied.texts[i].text);
        EXPECT_STREQ(inPlace.texts[i].text, copied.texts[i].text);
        EXPECT_EQ(inPlace.texts[i].col, copied.texts[i].col);
        EXPECT_EQ(inPlace.texts[i].row, copied.texts[i].row);
        EXPECT_EQ(inPlace.texts[i].fg, copied.texts[i].fg);
        EXPECT_EQ(inPlace.texts[i].bg, copied.texts[i].bg);
        EXPECT_EQ(inPlace.texts[i].opaque, copied.texts[i].opaque);
        EXPECT_EQ(inPlace.texts[i].font, copied.texts[i].font);
    }
    ASSERT_EQ(inPlace.panelCount, 1);
    ASSERT_EQ(copied.panelCount, 1);
    EXPECT_EQ(inPlace.panels[0].colour, RGB(32, 32, 32));
    EXPECT_EQ(inPlace.panels[0].count, copied.panels[0].count);
    EXPECT_STREQ(inPlace.title, "Rider MFD");
    EXPECT_STREQ(inPlace.title, copied.title);
    EXPECT_STREQ(inPlace.clock, copied.clock);
    EXPECT_STREQ(inPlace.mainFuel, "1234.56");
    EXPECT_STREQ(inPlace.hoverThrust, "12345678");
    // Index 8 is the hours "00": the title is 0, SETUP, RUN and COAST are 1 to 3, and the four
    // "@@" are 4 to 7. A text added before the hours would shift it.
    EXPECT_EQ(inPlace.texts[8].font, FONT_LARGE_CLOCK);
    EXPECT_EQ(inPlace.state, copied.state);
    EXPECT_EQ(inPlace.state, PageState::Setup);
}

// A title alone doesn't make a page: without lamps there is nothing to read a state from.
TEST(PageModel, NothingDrawnIsUnknown) {
    PageCalls calls;
    calls.Text(0, 0, "Rider MFD V1.00", RGB(0, 255, 0), BLACK, false);
    PageModel page = calls.Decode();
    EXPECT_FALSE(page.drawn);
    EXPECT_EQ(page.state, PageState::Unknown);
}

// Two lamps are lit and two dark, in a mix, so that a colour read from the wrong lamp would show.
TEST(PageModel, LampsAreLitByTheirBackground) {
    PageCalls calls;
    calls.Lamps(true, false)
        .Text(23, 2, " ABORTED  ", WHITE, ABORT_YELLOW, true)
        .Text(23, 4, " IGNITION ", BLACK, LAMP_OFF_GREY, true);
    PageModel page = calls.Decode();
    EXPECT_TRUE(page.setupLamp);
    EXPECT_FALSE(page.runLamp);
    EXPECT_TRUE(page.abortedLamp);
    EXPECT_FALSE(page.ignitionLamp);
}

// A running clock is told by its fraction, a dim red "88", which still appears in the clock text.
// With the backgrounds alone the clock is dark and its text empty.
TEST(PageModel, TheClockIsWhatIsDrawnOverItsBackgrounds) {
    struct Case {
        const char* what;
        const char* h;
        const char* f;
        COLORREF fcolour;
        bool dark, running;
        const char* clock;
    } cases[] = {
        {"set time", "00", "25", RED, false, false, "00:01:23.25"},
        {"running", "00", "88", DIM_RED, false, true, "00:01:23.88"},
        {"dark phase of an edited value", nullptr, nullptr, RED, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageModel page = PageCalls().Lamps(true, false).Clock(c.h, "01", "23", c.f, c.fcolour).Decode();
        EXPECT_EQ(page.clockDark, c.dark);
        EXPECT_EQ(page.clockRunning, c.running);
        EXPECT_STREQ(page.clock, c.clock);
    }
}

TEST(PageModel, CellsFromPixelsAndTheTitleOffTheGrid) {
    PageCalls calls;
    calls.Lamps(true, false).Text(12, 18, "80.0", FIGURE_GREEN, BLACK, false).Text(23, 18, "150.0", FIGURE_GREEN, BLACK, false);
    gdi::Call title{};
    title.op = gdi::Call::TextOutA;
    title.text = "Rider MFD V1.00";
    title.position = POINT{3, 1};   // the host's title, not on a cell's text origin
    // Inserted at the front, so that the title is texts[0] for the check below, as the first thing
    // drawn.
    calls.calls.insert(calls.calls.begin(), title);
    PageModel page = calls.Decode();
    EXPECT_STREQ(page.title, "Rider MFD V1.00");
    EXPECT_FALSE(page.texts[0].onGrid);
    EXPECT_STREQ(page.mainThrust, "80.0");
    EXPECT_STREQ(page.mainFuel, "150.0");
    const PageText* t = LastTextAt(page, 12, 18);
    ASSERT_NE(t, nullptr);
    // 12 * 10 + 5 = 125 and 18 * 20 = 360: the text keeps its pixels besides its cell.
    EXPECT_EQ(t->x, 125);
    EXPECT_EQ(t->y, 360);
}

TEST(PageModel, PanelsFromFilledPathsWithTheirBrush) {
    PageCalls calls;
    auto add = [&](gdi::Call::Op op, int a = 0, int b = 0, HGDIOBJ object = nullptr, COLORREF colour = 0) {
        gdi::Call c{};
        c.op = op;
        c.a = a;
        c.b = b;
        c.object = object;
        c.colour = colour;
        calls.calls.push_back(c);
    };
    // A made-up value, used just to compare: the same handle in CreateSolidBrush and SelectObject
    // is what ties the colour to the later fill.
    HGDIOBJ brush = reinterpret_cast<HGDIOBJ>(0x1234);
    add(gdi::Call::CreateSolidBrush, 0, 0, brush, RGB(80, 80, 80));
    add(gdi::Call::SelectObject, 0, 0, brush);
    // Comes before BeginPath, so it draws no edge of the panel but leaves the current position at
    // (0, 20). The three LineTo inside the path then make four vertices with that start.
    add(gdi::Call::LineTo, 0, 20);
    add(gdi::Call::BeginPath);
    add(gdi::Call::LineTo, 100, 20);
    add(gdi::Call::LineTo, 100, 200);
    add(gdi::Call::LineTo, 0, 200);
    add(gdi::Call::EndPath);
    add(gdi::Call::FillPath);
    PageModel page = calls.Decode();
    ASSERT_EQ(page.panelCount, 1);
    EXPECT_EQ(page.panels[0].colour, RGB(80, 80, 80));
    ASSERT_EQ(page.panels[0].count, 4);
    EXPECT_EQ(page.panels[0].points[0].y, 20);   // the vertex moved to before the path began
    EXPECT_EQ(page.panels[0].points[2].x, 100);
}

// A colour with a name is written by it and another as hex, so RGB(1, 2, 3) is "#010203". When the
// first field is false the colours are ignored.
TEST(PageModel, ColoursByName) {
    EXPECT_EQ(DescribeColours(LineColours{true, WHITE, SELECTION_BLUE}), "white on selection blue");
    EXPECT_EQ(DescribeColours(LineColours{true, RGB(1, 2, 3), LAMP_OFF_GREY}), "#010203 on lamp-off grey");
    EXPECT_EQ(DescribeColours(LineColours{false, 0, 0}), "not drawn");
}

}  // namespace
