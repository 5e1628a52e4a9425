// The page as drawn on a recording device context: its items, their colours in every state and blink
// phase, the clock, the fuel use, and the drawing objects of a redraw.
#include "page.h"

#include "controls.h"
#include "page_colours.h"
#include "ui_fixture.h"

#include <math.h>

#include <vector>

namespace {

using ui_test::DrawnText;
using ui_test::UiTest;

// How a text is drawn: opaque text on a box, or transparent text of one colour.
struct Look {
    // 0 stands for a text that must not be drawn; TRANSPARENT and OPAQUE are both non-zero, so
    // neither can be mistaken for it.
    int mode;
    COLORREF text;
    COLORREF background;   // opaque only
};
constexpr Look Box(COLORREF text, COLORREF background) { return {OPAQUE, text, background}; }
// The background is a filler here: ExpectLook compares it for opaque text only.
constexpr Look Ink(COLORREF text) { return {TRANSPARENT, text, 0}; }
constexpr Look NONE = {0, 0, 0};   // not drawn

// Shared by unlit lamps and by lines that are not selected.
const Look LAMP_OFF = Box(COLOUR_BLACK, COLOUR_LAMP_OFF);
const Look SELECTED = Box(COLOUR_WHITE, COLOUR_SELECTION);
// Under the cursor the box colour shows the cursor and the text colour shows the selection: white
// when the line is selected or enabled, black as in CURSOR_CLEAR when it is not.
const Look CURSOR_SELECTED = Box(COLOUR_WHITE, COLOUR_CURSOR);
const Look CURSOR_CLEAR = Box(COLOUR_BLACK, COLOUR_CURSOR);
// The lit phase of a line in use during a burn; in the dark phase such a line looks like LAMP_OFF.
const Look BURN_FLASH = Box(COLOUR_WHITE, COLOUR_RED);

// Draws the page on a recording context and checks the texts that come back. The state under test
// is written directly into slot 0 of the module's tables and into the global blink phase.
class PageTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ship = AddShip();
        display = Open(240, 200);   // cells of 6 x 8 pixels
        // The recorder matches the display's size and serves all draws of a test, so handles that
        // are compared before and after belong to the same context.
        hdc = Recorder(240, 200);
    }
    // The pixel origin of a cell of this display.
    static POINT Cell(int column, int row) { return {column * 6 + 3, row * 8}; }
    std::vector<DrawnText> Draw() { return DrawPage(display, hdc); }

    // Looks a text up by its position and its words, because one cell can hold several texts:
    // segments and digits share the clock's cells. Column 4, row 2 is searched at pixel (27, 16).
    // A look with mode 0 demands that the text is absent.
    static void ExpectLook(const std::vector<DrawnText>& texts, int column, int row, const std::string& text,
                           Look look)
    {
        SCOPED_TRACE("\"" + text + "\" at (" + std::to_string(column) + ", " + std::to_string(row) + ")");
        const DrawnText* drawn = TextAt(texts, Cell(column, row), text);
        if (look.mode == 0) {
            EXPECT_EQ(drawn, nullptr);
            return;
        }
        // Leaves only this helper when the text is missing, so the caller goes on to its next
        // item.
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->bkMode, look.mode);
        EXPECT_EQ(drawn->textColour, look.text);
        if (look.mode == OPAQUE) {
            EXPECT_EQ(drawn->bkColour, look.background);
        }
    }

    void PutCursorOn(int line)
    {
        for (uint8_t& h : panelSlots[0].highlight) h = 0;
        panelSlots[0].cursor = line;
        panelSlots[0].highlight[line] = 1;
    }

    host::Vessel* ship = nullptr;
    host::Display* display = nullptr;
    HDC hdc = nullptr;
};

TEST_F(PageTest, FirstDrawInitialisesTheTablesAndDrawsEveryItemInOrder)
{
    // The first draw initialises the tables, so the tests below that set slot fields draw once
    // before they write; otherwise their values would be lost.
    ASSERT_EQ(notYetDrawn, 1);
    const std::vector<DrawnText> texts = Draw();
    EXPECT_EQ(notYetDrawn, 0);
    EXPECT_EQ(panelSlots[0].highlight[0], 1);
    EXPECT_EQ(sequenceSlots[0].mainThrust, 100.0);

    struct Item {
        int column, row;
        const char* text;
        Look look;
    };
    // blink is clear after the display opened, the cursor is on COAST: the clock is dark.
    const Item items[] = {
        {4, 2, " SETUP ", Box(COLOUR_WHITE, COLOUR_SETUP)},
        {4, 4, "  RUN  ", LAMP_OFF},
        {3, 9, " COAST ", CURSOR_SELECTED},
        {11, 9, "  BURN ", LAMP_OFF},
        {3, 17, "  MAIN ", SELECTED},
        {23, 17, " FUEL USE ", SELECTED},
        {12, 17, "  THRUST  ", SELECTED},
        {3, 20, " HOVER ", LAMP_OFF},
        {23, 20, " FUEL USE ", LAMP_OFF},
        {12, 20, "  THRUST  ", LAMP_OFF},
        {12, 18, "100.0", Ink(COLOUR_FIGURE)},
        {23, 18, "0.0", Ink(COLOUR_FIGURE)},
        {12, 21, "100.0", Ink(COLOUR_FIGURE)},
        {23, 21, "0.0", Ink(COLOUR_FIGURE)},
        {20, 18, "%", Ink(COLOUR_FIGURE)},
        {30, 21, "kg", Ink(COLOUR_FIGURE)},
        {30, 18, "kg", Ink(COLOUR_FIGURE)},
        {20, 21, "%", Ink(COLOUR_FIGURE)},
        {23, 2, " ABORTED  ", LAMP_OFF},
        {23, 4, " IGNITION ", LAMP_OFF},
        {4, 11, "@@", Ink(COLOUR_SEGMENT)},
        {11, 11, ":", Ink(COLOUR_SEGMENT)},
        {14, 11, "@@", Ink(COLOUR_SEGMENT)},
        {20, 11, ":", Ink(COLOUR_SEGMENT)},
        {23, 11, "@@", Ink(COLOUR_SEGMENT)},
        {30, 11, "@@", Box(COLOUR_SEGMENT, COLOUR_BLACK)},
    };
    // The same number of texts and the same order, so an extra or a missing item fails as well; it
    // also keeps the index of the loop inside both lists.
    ASSERT_EQ(texts.size(), sizeof items / sizeof items[0]);
    for (size_t k = 0; k < texts.size(); ++k) {
        const Item& item = items[k];
        SCOPED_TRACE(::testing::Message() << "item " << k + 1 << " \"" << item.text << "\"");
        EXPECT_EQ(texts[k].text, item.text);
        EXPECT_EQ(texts[k].position.x, Cell(item.column, item.row).x);
        EXPECT_EQ(texts[k].position.y, Cell(item.column, item.row).y);
        EXPECT_EQ(texts[k].bkMode, item.look.mode);
        EXPECT_EQ(texts[k].textColour, item.look.text);
        if (item.look.mode == OPAQUE) {
            EXPECT_EQ(texts[k].bkColour, item.look.background);
        }
    }

    // In the other blink phase the digits are drawn over the segments.
    blink = 1;
    // The cells now hold two texts each, the segments and on top of them the digits; the lookup by
    // text tells the two apart.
    const std::vector<DrawnText> lit = Draw();
    ExpectLook(lit, 4, 11, "00", Ink(COLOUR_RED));
    // The colon is drawn in its cell twice, first in the segment colour and then in red, so the
    // look expected here is that of the later one.
    ExpectLook(lit, 11, 11, ":", Ink(COLOUR_RED));
    ExpectLook(lit, 14, 11, "00", Ink(COLOUR_RED));
    ExpectLook(lit, 20, 11, ":", Ink(COLOUR_RED));
    ExpectLook(lit, 23, 11, "00", Ink(COLOUR_RED));
    ExpectLook(lit, 30, 11, "00", Ink(COLOUR_RED));
}

// The slot state of one case of the colour tables below.
struct Situation {
    const char* what;
    int32_t state;              // the sequence state
    uint8_t blink;              // the blink phase: 1 lit
    int cursor;                 // the cursor's line, 4 past the last
    uint8_t showCoast, showBurn;   // which time the clock shows
    uint8_t main, hover;        // the engine groups enabled
    uint8_t abortLamp, ignitionLamp;
};

// Each situation: what, state, blink, cursor, showCoast, showBurn, main, hover, abortLamp, ignitionLamp.
const Situation SETUP_COAST_DARK = {"setup, cursor on COAST, dark phase", STATE_SETUP, 0, 0, 1, 0, 1, 0, 0, 0};
const Situation SETUP_COAST_LIT = {"setup, cursor on COAST, lit phase", STATE_SETUP, 1, 0, 1, 0, 1, 0, 0, 0};
// The cursor and the selection are on different lines here: COAST is still the time selected while
// the cursor stands on BURN.
const Situation SETUP_BURN_DARK = {"setup, cursor on BURN not selected, dark phase", STATE_SETUP, 0, 1, 1, 0, 1, 0, 0, 0};
const Situation SETUP_MAIN_ON = {"setup, cursor on MAIN enabled, dark phase", STATE_SETUP, 0, 2, 1, 0, 1, 0, 0, 0};
const Situation SETUP_MAIN_OFF = {"setup, cursor on MAIN disabled, lit phase", STATE_SETUP, 1, 2, 1, 0, 0, 0, 0, 0};
const Situation SETUP_HOVER_OFF = {"setup, cursor on HOVER disabled, dark phase", STATE_SETUP, 0, 3, 1, 0, 1, 0, 0, 0};
const Situation SETUP_LINE_4 = {"setup, cursor on line 4", STATE_SETUP, 0, 4, 0, 1, 1, 1, 0, 0};
// Differs from ABORTED_DARK in the blink phase only, which shows that the lamp flag alone does not
// light ABORTED.
const Situation ABORTED_LIT = {"setup after an abort, lit phase", STATE_SETUP, 1, 4, 0, 1, 1, 0, 1, 0};
const Situation ABORTED_DARK = {"setup after an abort, dark phase", STATE_SETUP, 0, 4, 0, 1, 1, 0, 1, 0};
const Situation COUNTDOWN_DARK = {"countdown, dark phase", STATE_COUNTDOWN, 0, 4, 1, 0, 1, 0, 0, 0};
const Situation COUNTDOWN_IGNITION = {"countdown, IGNITION lit", STATE_COUNTDOWN, 1, 4, 1, 0, 1, 0, 0, 1};
// A countdown with BURN selected: the clock then shows a time that is not running down.
const Situation COUNTDOWN_BURN_TIME = {"countdown showing the burn time", STATE_COUNTDOWN, 1, 4, 0, 1, 1, 0, 0, 0};
const Situation BURN_LIT = {"burn, lit phase", STATE_BURN, 1, 4, 0, 1, 1, 1, 0, 0};
const Situation BURN_DARK = {"burn, dark phase", STATE_BURN, 0, 4, 0, 1, 1, 1, 0, 0};
const Situation BURN_HOVER_OFF = {"burn with hover off, lit phase", STATE_BURN, 1, 4, 0, 1, 1, 0, 0, 0};

const Look SETUP_LIT = Box(COLOUR_WHITE, COLOUR_SETUP);
const Look RUN_LIT = Box(COLOUR_WHITE, COLOUR_RED);
const Look ABORT_LIT = Box(COLOUR_WHITE, COLOUR_ABORT);
const Look IGNITION_LIT = Box(COLOUR_WHITE, COLOUR_IGNITION);

TEST_F(PageTest, ColoursOfEveryLineByStateAndBlinkPhase)
{
    // Puts the focus slot into the situation and draws the page.
    auto DrawIn = [this](const Situation& s) {
        // Every field of the situation is written on each call, so no case inherits from the one
        // before. The times and thrusts are not touched and keep their defaults, which is why the
        // figures can be looked up as 100.0 and 0.0 in all cases.
        sequenceSlots[0].state = s.state;
        blink = s.blink;
        PutCursorOn(s.cursor);
        PanelSlot& panel = panelSlots[0];
        panel.showCoast = s.showCoast;
        panel.showBurn = s.showBurn;
        panel.mainEnabled = s.main;
        panel.hoverEnabled = s.hover;
        annunciatorSlots[0].abortLamp = s.abortLamp;
        annunciatorSlots[0].ignitionLamp = s.ignitionLamp;
        return Draw();
    };
    Draw();   // the first draw initialises the tables

    // The state boxes SETUP and RUN, the lamps ABORTED and IGNITION.
    struct LampCase {
        // Refers to one of the constants above, which outlive the table, so the three tables can
        // share a situation without copying it.
        const Situation& situation;
        Look setup, run, aborted, ignition;
    };
    const LampCase lamps[] = {
        {SETUP_COAST_DARK, SETUP_LIT, LAMP_OFF, LAMP_OFF, LAMP_OFF},
        {SETUP_COAST_LIT, SETUP_LIT, LAMP_OFF, LAMP_OFF, LAMP_OFF},
        {SETUP_BURN_DARK, SETUP_LIT, LAMP_OFF, LAMP_OFF, LAMP_OFF},
        {SETUP_MAIN_ON, SETUP_LIT, LAMP_OFF, LAMP_OFF, LAMP_OFF},
        {SETUP_MAIN_OFF, SETUP_LIT, LAMP_OFF, LAMP_OFF, LAMP_OFF},
        {SETUP_HOVER_OFF, SETUP_LIT, LAMP_OFF, LAMP_OFF, LAMP_OFF},
        {SETUP_LINE_4, LAMP_OFF, LAMP_OFF, LAMP_OFF, LAMP_OFF},
        {ABORTED_LIT, LAMP_OFF, LAMP_OFF, ABORT_LIT, LAMP_OFF},
        {ABORTED_DARK, LAMP_OFF, LAMP_OFF, LAMP_OFF, LAMP_OFF},
        {COUNTDOWN_DARK, LAMP_OFF, RUN_LIT, LAMP_OFF, LAMP_OFF},
        {COUNTDOWN_IGNITION, LAMP_OFF, RUN_LIT, LAMP_OFF, IGNITION_LIT},
        {COUNTDOWN_BURN_TIME, LAMP_OFF, RUN_LIT, LAMP_OFF, LAMP_OFF},
        {BURN_LIT, LAMP_OFF, RUN_LIT, LAMP_OFF, LAMP_OFF},
        {BURN_DARK, LAMP_OFF, RUN_LIT, LAMP_OFF, LAMP_OFF},
        {BURN_HOVER_OFF, LAMP_OFF, RUN_LIT, LAMP_OFF, LAMP_OFF},
    };
    for (const LampCase& c : lamps) {
        SCOPED_TRACE(std::string("lamps: ") + c.situation.what);
        const std::vector<DrawnText> texts = DrawIn(c.situation);
        ExpectLook(texts, 4, 2, " SETUP ", c.setup);
        ExpectLook(texts, 4, 4, "  RUN  ", c.run);
        ExpectLook(texts, 23, 2, " ABORTED  ", c.aborted);
        ExpectLook(texts, 23, 4, " IGNITION ", c.ignition);
    }

    // The four lines: the time lines COAST and BURN, the engine lines MAIN and HOVER (title, THRUST and
    // FUEL USE boxes alike).
    struct LineCase {
        const Situation& situation;
        Look coast, burn, main, hover;
    };
    // In setup the cursor's colours take precedence on its own line, and the other lines follow
    // the selection. A countdown shows the selected time and the enabled groups steadily. In a
    // burn the BURN line and the enabled groups flash red in the lit phase and go out in the dark
    // one, while COAST and a disabled group stay out.
    const LineCase lines[] = {
        {SETUP_COAST_DARK, CURSOR_SELECTED, LAMP_OFF, SELECTED, LAMP_OFF},
        {SETUP_COAST_LIT, CURSOR_SELECTED, LAMP_OFF, SELECTED, LAMP_OFF},
        {SETUP_BURN_DARK, SELECTED, CURSOR_CLEAR, SELECTED, LAMP_OFF},
        {SETUP_MAIN_ON, SELECTED, LAMP_OFF, CURSOR_SELECTED, LAMP_OFF},
        {SETUP_MAIN_OFF, SELECTED, LAMP_OFF, CURSOR_CLEAR, LAMP_OFF},
        {SETUP_HOVER_OFF, SELECTED, LAMP_OFF, SELECTED, CURSOR_CLEAR},
        {SETUP_LINE_4, LAMP_OFF, SELECTED, SELECTED, SELECTED},
        {ABORTED_LIT, LAMP_OFF, SELECTED, SELECTED, LAMP_OFF},
        {ABORTED_DARK, LAMP_OFF, SELECTED, SELECTED, LAMP_OFF},
        {COUNTDOWN_DARK, SELECTED, LAMP_OFF, SELECTED, LAMP_OFF},
        {COUNTDOWN_IGNITION, SELECTED, LAMP_OFF, SELECTED, LAMP_OFF},
        {COUNTDOWN_BURN_TIME, LAMP_OFF, SELECTED, SELECTED, LAMP_OFF},
        {BURN_LIT, LAMP_OFF, BURN_FLASH, BURN_FLASH, BURN_FLASH},
        {BURN_DARK, LAMP_OFF, LAMP_OFF, LAMP_OFF, LAMP_OFF},
        {BURN_HOVER_OFF, LAMP_OFF, BURN_FLASH, BURN_FLASH, LAMP_OFF},
    };
    for (const LineCase& c : lines) {
        SCOPED_TRACE(std::string("lines: ") + c.situation.what);
        const std::vector<DrawnText> texts = DrawIn(c.situation);
        ExpectLook(texts, 3, 9, " COAST ", c.coast);
        ExpectLook(texts, 11, 9, "  BURN ", c.burn);
        ExpectLook(texts, 3, 17, "  MAIN ", c.main);
        // The title, THRUST and FUEL USE boxes of an engine line are three separate texts and must
        // change colour together.
        ExpectLook(texts, 12, 17, "  THRUST  ", c.main);
        ExpectLook(texts, 23, 17, " FUEL USE ", c.main);
        ExpectLook(texts, 3, 20, " HOVER ", c.hover);
        ExpectLook(texts, 12, 20, "  THRUST  ", c.hover);
        ExpectLook(texts, 23, 20, " FUEL USE ", c.hover);
    }

    // The engines' figures, and the clock: dark, or its hundredths in red or dim red.
    struct FigureCase {
        const Situation& situation;
        COLORREF main, hover;     // the THRUST and FUEL USE figures of each engine line
        const char* hundredths;   // "" when the clock is dark
        COLORREF hundredthsColour;
    };
    const COLORREF G = COLOUR_FIGURE, OFF = COLOUR_LAMP_OFF;
    // What blinks in setup is what the cursor points at: on COAST or BURN the clock goes dark, on
    // MAIN or HOVER that engine's figures turn to the unlit colour while the clock stays on. While
    // the time shown is running, the hundredths are a dim 88 in place of digits; a countdown that
    // shows the burn time prints real hundredths, here 00.
    const FigureCase figures[] = {
        {SETUP_COAST_DARK, G, G, "", 0},
        {SETUP_COAST_LIT, G, G, "00", COLOUR_RED},
        {SETUP_BURN_DARK, G, G, "", 0},
        {SETUP_MAIN_ON, OFF, G, "00", COLOUR_RED},
        {SETUP_MAIN_OFF, G, G, "00", COLOUR_RED},
        {SETUP_HOVER_OFF, G, OFF, "00", COLOUR_RED},
        {SETUP_LINE_4, G, G, "00", COLOUR_RED},
        {ABORTED_LIT, G, G, "00", COLOUR_RED},
        {ABORTED_DARK, G, G, "00", COLOUR_RED},
        {COUNTDOWN_DARK, G, G, "88", COLOUR_DIM_RED},
        {COUNTDOWN_IGNITION, G, G, "88", COLOUR_DIM_RED},
        {COUNTDOWN_BURN_TIME, G, G, "00", COLOUR_RED},
        {BURN_LIT, G, G, "88", COLOUR_DIM_RED},
        {BURN_DARK, G, G, "88", COLOUR_DIM_RED},
        {BURN_HOVER_OFF, G, G, "88", COLOUR_DIM_RED},
    };
    for (const FigureCase& c : figures) {
        SCOPED_TRACE(std::string("figures: ") + c.situation.what);
        const std::vector<DrawnText> texts = DrawIn(c.situation);
        ExpectLook(texts, 12, 18, "100.0", Ink(c.main));
        ExpectLook(texts, 23, 18, "0.0", Ink(c.main));
        ExpectLook(texts, 12, 21, "100.0", Ink(c.hover));
        ExpectLook(texts, 23, 21, "0.0", Ink(c.hover));
        const bool dark = c.hundredths[0] == '\0';
        // The hours stand for the rest of the clock: they are red whenever it is lit, even where
        // the hundredths are dim, and missing when it is dark.
        ExpectLook(texts, 4, 11, "00", dark ? NONE : Ink(COLOUR_RED));
        if (!dark) ExpectLook(texts, 30, 11, c.hundredths, Ink(c.hundredthsColour));
        // Checked in every case, because the segments behind the hundredths are drawn in both
        // phases.
        ExpectLook(texts, 30, 11, "@@", Box(COLOUR_SEGMENT, COLOUR_BLACK));
    }
}

TEST_F(PageTest, ClockSplitsTheTime)
{
    struct Case {
        double seconds;
        double hours, minutes, wholeSeconds, hundredths;
    };
    // Fields are cut and not rounded, so no carry can reach the next one: 59.999 s stays 59 and 99
    // instead of turning to 60. 359999 s is 99 h, 59 min and 59 s. Hundredths from 99.5 up are
    // held at 99, since they would print with three digits, and a negative time counts as zero.
    const Case cases[] = {
        {83.25, 0, 1, 23, 25},
        {359999.0, 99, 59, 59, 0},
        {3600.0, 1, 0, 0, 0},
        {3599.5, 0, 59, 59, 50},
        {0.994, 0, 0, 0, 99.4},   // prints as "99"
        {0.995, 0, 0, 0, 99},     // 99.5 would print "100"
        {59.999, 0, 0, 59, 99},
        {-0.4, 0, 0, 0, 0},       // a burn aborted at the step after its end
        {-0.0, 0, 0, 0, 0},
    };
    RozezUZA* clock = Object(display);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s");
        // Called directly, without a draw, so the numbers are checked before formatting can hide a
        // difference.
        clock->SetClock(c.seconds);
        EXPECT_EQ(clock->clockHours, c.hours);
        EXPECT_EQ(clock->clockMinutes, c.minutes);
        EXPECT_EQ(clock->clockSeconds, c.wholeSeconds);
        // Compared with a tolerance because a fraction such as 0.994 has no exact binary form, so
        // its hundredths may be off in the last digits.
        EXPECT_NEAR(clock->clockHundredths, c.hundredths, 1e-9);
        // Negative zero compares equal to zero and would pass the line above, but it prints with a
        // minus sign.
        EXPECT_FALSE(signbit(clock->clockHundredths));
    }
}

TEST_F(PageTest, ClockPrintsTwoDigitsPerField)
{
    struct Case {
        double seconds;
        const char *hours, *minutes, *wholeSeconds, *hundredths;
    };
    // These go through the page itself and its formatting: 12.9995 s has 99.95 hundredths, which
    // rounding would turn into 100, and must read 12 and 99.
    const Case cases[] = {
        {83.25, "00", "01", "23", "25"},
        {359999.0, "99", "59", "59", "00"},
        {12.9995, "00", "00", "12", "99"},   // 99.95 hundredths
        {0.995, "00", "00", "00", "99"},
        {-0.25, "00", "00", "00", "00"},
    };
    Draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s");
        PutCursorOn(4);
        blink = 1;
        sequenceSlots[0].coastTime = c.seconds;
        const std::vector<DrawnText> texts = Draw();
        ExpectLook(texts, 4, 11, c.hours, Ink(COLOUR_RED));
        ExpectLook(texts, 14, 11, c.minutes, Ink(COLOUR_RED));
        ExpectLook(texts, 23, 11, c.wholeSeconds, Ink(COLOUR_RED));
        ExpectLook(texts, 30, 11, c.hundredths, Ink(COLOUR_RED));
    }
}

TEST_F(PageTest, ClockShowsTheLineUnderTheCursorFirstThenTheSelectedOne)
{
    struct Case {
        int cursor;
        uint8_t showCoast, showBurn;
        const char* seconds;   // coast 11 s, burn 22 s
    };
    const Case cases[] = {
        {1, 1, 0, "22"}, {0, 0, 1, "11"}, {2, 0, 1, "22"}, {3, 1, 0, "11"}, {4, 0, 1, "22"}, {4, 1, 0, "11"},
    };
    Draw();
    sequenceSlots[0].coastTime = 11.0;
    sequenceSlots[0].burnTime = 22.0;
    // The lit phase is needed, because with the cursor on a time line the digits are not drawn in
    // the dark one.
    blink = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cursor " << c.cursor << ", showBurn " << int(c.showBurn));
        PutCursorOn(c.cursor);
        panelSlots[0].showCoast = c.showCoast;
        panelSlots[0].showBurn = c.showBurn;
        ExpectLook(Draw(), 23, 11, c.seconds, Ink(COLOUR_RED));
    }

    // With BURN selected and the cursor on COAST the coast time shows; two lines down, the burn time.
    PutCursorOn(0);
    panelSlots[0].showBurn = 1;
    panelSlots[0].showCoast = 0;
    ExpectLook(Draw(), 23, 11, "11", Ink(COLOUR_RED));
    // The first press lands on BURN, where 22 would show because of the cursor; the second moves
    // on to MAIN, so that the 22 below comes from the selection.
    host::PressKey(display, KEY_NEXT_LINE);
    host::PressKey(display, KEY_NEXT_LINE);
    ExpectLook(Draw(), 23, 11, "22", Ink(COLOUR_RED));
}

// The use is thrusters x thrust x share x time, divided by impulse x efficiency: 2 x 100000 N x
// 0.5 x 30 s over 3000 m/s is 1000 kg, and an efficiency of 0.5 makes it 2000. A divisor of 0
// shows dashes, even without burn time, but a disabled group shows 0.0 before the divisor matters.
// A negative burn time counts as none.
TEST_F(PageTest, FuelUseFromThrustImpulseAndEfficiency)
{
    struct Case {
        const char* what;
        int mainCount;
        double isp, efficiency, burnTime, mainThrust;
        uint8_t mainEnabled;
        const char* mainUse;
    };
    const Case cases[] = {
        {"two thrusters of 100000 N at 50 % for 30 s", 2, 3000.0, 1.0, 30.0, 50.0, 1, "1000.0"},
        {"half the efficiency doubles it", 2, 3000.0, 0.5, 30.0, 50.0, 1, "2000.0"},
        {"disabled group", 2, 3000.0, 1.0, 30.0, 50.0, 0, "0.0"},
        {"group without thrusters", 0, 3000.0, 1.0, 30.0, 50.0, 1, "0.0"},
        {"no burn time", 2, 3000.0, 1.0, 0.0, 50.0, 1, "0.0"},
        {"negative burn time left", 2, 3000.0, 1.0, -0.5, 50.0, 1, "0.0"},
        {"isp 0", 2, 0.0, 1.0, 30.0, 50.0, 1, "---.-"},
        {"efficiency 0", 2, 3000.0, 0.0, 30.0, 50.0, 1, "---.-"},
        {"isp 0 and no burn time", 2, 0.0, 1.0, 0.0, 50.0, 1, "---.-"},
        {"isp 0 on a disabled group", 2, 0.0, 1.0, 30.0, 50.0, 0, "0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Thrusters, impulse and efficiency are given when a vessel is added, so each row starts
        // over with a new one. Host and module are both reset, so that this vessel gets slot 0 and
        // the next draw initialises the tables again.
        host::Reset();
        ResetModuleState();
        StartModule();
        host::VesselDesc desc = ui_test::Ship();
        // Replaces the usual groups by a main group alone, so the hover figure below belongs to a
        // group the vessel does not have.
        desc.groups = {{THGROUP_MAIN, c.mainCount, 100000.0, c.isp}};
        desc.efficiency = c.efficiency;
        host::AddVessel(desc);
        display = Open(240, 200);
        Draw();
        // Written after the draw above, which sets the freshly reset tables to their defaults.
        sequenceSlots[0].burnTime = c.burnTime;
        sequenceSlots[0].mainThrust = c.mainThrust;
        panelSlots[0].mainEnabled = c.mainEnabled;
        const std::vector<DrawnText> texts = Draw();
        ExpectLook(texts, 23, 18, c.mainUse, Ink(COLOUR_FIGURE));
        ExpectLook(texts, 23, 21, "0.0", Ink(COLOUR_FIGURE));   // hover: no thrusters, disabled
    }
}

TEST_F(PageTest, HoverFuelUseSumsEveryThrusterOfTheGroup)
{
    Draw();
    // Hover is off by default, and a disabled group would show 0.0 whatever its thrust.
    panelSlots[0].hoverEnabled = 1;
    sequenceSlots[0].hoverThrust = 25.0;
    sequenceSlots[0].burnTime = 10.0;
    // 4 x 20000 N at 25 % for 10 s over 2500 m/s: 80 kg.
    ExpectLook(Draw(), 23, 21, "80.0", Ink(COLOUR_FIGURE));
}

// Nothing made during a redraw may outlive it, as the page is redrawn over and over and a leak
// would add up. The cases cover the dark clock, the lit clock, a running countdown and a burn,
// since the page draws different things in each.
TEST_F(PageTest, EveryRedrawDeletesItsObjectsAndGivesTheContextBackItsOwn)
{
    struct Case {
        int32_t state;
        uint8_t blink;
        int cursor;
    };
    const Case cases[] = {{STATE_SETUP, 0, 0}, {STATE_SETUP, 1, 4}, {STATE_COUNTDOWN, 1, 4}, {STATE_BURN, 0, 4}};
    RozezUZA* page = Object(display);
    // The first draw, which also initialises the tables, is kept out of the counts.
    Draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << ", blink " << int(c.blink));
        sequenceSlots[0].state = c.state;
        blink = c.blink;
        PutCursorOn(c.cursor);
        const HGDIOBJ pen = gdi::SelectedPen(hdc), brush = gdi::SelectedBrush(hdc), font = gdi::SelectedFont(hdc);
        const gdi::LiveObjects before = gdi::Live();
        gdi::ClearCalls(hdc);
        // Called on the page object itself, so the counts before and after enclose the redraw and
        // nothing else.
        page->Update(hdc);
        // Pens, brushes and fonts are compared one by one; in a total, one kind left over could be
        // offset by another deleted too often.
        EXPECT_EQ(gdi::Live().pens, before.pens);
        EXPECT_EQ(gdi::Live().brushes, before.brushes);
        EXPECT_EQ(gdi::Live().fonts, before.fonts);
        EXPECT_EQ(gdi::SelectedPen(hdc), pen);
        EXPECT_EQ(gdi::SelectedBrush(hdc), brush);
        EXPECT_EQ(gdi::SelectedFont(hdc), font);
    }
}

// The clock's fonts: the large one for the five fields, the small one for the hundredths, the
// context's own font back before either is deleted, large first.
TEST_F(PageTest, ClockFontsAreMadeSelectedAndDeletedInOrder)
{
    // Gets the initialisation of the tables out of the way, since the cursor line is set next and
    // has to last until the recorded redraw.
    Draw();
    blink = 1;
    PutCursorOn(4);
    // Read before the redraw, so that the steps can tell the return of this font from the
    // selection of the two the clock makes.
    const HGDIOBJ own = gdi::SelectedFont(hdc);
    gdi::ClearCalls(hdc);
    Object(display)->Update(hdc);
    HGDIOBJ large = nullptr, small = nullptr;
    std::vector<std::string> steps;
    for (const gdi::Call& call : gdi::Calls(hdc)) {
        // Picks out the clock's fonts by typeface; the first one made is taken as the large font
        // and the next as the small one. The sizes follow the cell of 6 by 8: 24x18 is three cells
        // each way, 16x6 is two cells by one.
        if (call.op == gdi::Call::CreateFontA && call.text == "Digital dream Fat") {
            (large ? small : large) = call.object;
            steps.push_back("create " + std::to_string(call.a) + "x" + std::to_string(call.b));
        }
        // The null tests matter until both fonts are made: without them a call whose object is
        // null would be taken for a font not yet created. Objects that are none of the three get
        // no name and are skipped.
        auto name = [&](HGDIOBJ object) -> std::string {
            if (object == large && large) return "large";
            if (object == small && small) return "small";
            if (object == own) return "own";
            return "";
        };
        // Selections made before the large font exists belong to the other items of the page and
        // are left out, as are texts drawn before it.
        if (call.op == gdi::Call::SelectObject && !name(call.object).empty() && large)
            steps.push_back("select " + name(call.object));
        if (call.op == gdi::Call::DeleteObject && !name(call.object).empty()) steps.push_back("delete " + name(call.object));
        if (call.op == gdi::Call::TextOutA && large)
            steps.push_back(call.text + " in " + (call.font == own ? "own" : name(call.font)));
    }
    // All segments of the five large fields come before their digits, so the digits lie on top.
    // The context's own font is selected again before the small one is made and once more before
    // the deletions, so neither font is deleted while in use.
    const std::vector<std::string> expected = {
        "create 24x18", "select large", "@@ in large", ": in large", "@@ in large", ": in large", "@@ in large",
        "00 in large", ": in large", "00 in large", ": in large", "00 in large",
        "select own", "create 16x6", "select small", "@@ in small", "00 in small",
        "select own", "delete large", "delete small",
    };
    EXPECT_EQ(steps, expected);
}

TEST_F(PageTest, AFocusVesselWithoutASlotGetsTheFrameOnly)
{
    host::Vessel* last = nullptr;
    // The ship from SetUp is at index 0, which puts the last vessel at index MAX_VESSELS, just
    // beyond the tables.
    for (int k = 1; k <= MAX_VESSELS; ++k) last = AddShip("Extra-" + std::to_string(k));
    host::SetFocus(last);
    const int liveBefore = gdi::Live().total();
    const std::vector<DrawnText> texts = Draw();
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(notYetDrawn, 0);   // the tables are initialised all the same
    int fills = 0;
    for (const gdi::Call& call : gdi::Calls(hdc)) fills += call.op == gdi::Call::FillPath;
    // The five filled panels of the frame; they show that the draw got as far as the frame before
    // it left out the texts.
    EXPECT_EQ(fills, 5);
    EXPECT_EQ(gdi::Live().total(), liveBefore);
}

TEST_F(PageTest, WithNoVesselsAtAllThePageIsTheFrameOnly)
{
    // Removes the only vessel, so there is no focus vessel for which a slot could be looked up;
    // the draw must cope with that and leave out all texts.
    host::RemoveVessel(0);
    ASSERT_EQ(host::VesselCount(), 0);
    EXPECT_TRUE(Draw().empty());
}

// Each display draws with its own cell size; the frame spans the width of the display opened last.
TEST_F(PageTest, GridFollowsTheDisplayFrameFollowsTheLastOpened)
{
    // Opened after the fixture's display, so it sets the shared width to 512, while the draw below
    // still uses the smaller display.
    host::Display* large = Open(512, 512);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(mfdWidth, 512u);
    const std::vector<DrawnText> texts = Draw();
    // The draw has set the shared cell size to that of the display being drawn, not to that of the
    // one opened last.
    EXPECT_EQ(gridCellWidth, 6);
    EXPECT_EQ(gridCellHeight, 8);
    ASSERT_FALSE(texts.empty());
    bool spansLast = false;
    // Looks for the title rule by its right end: one row of 8 plus 2 pixels down, and at 512
    // although the recorder is only 240 wide.
    for (const gdi::Call& call : gdi::Calls(hdc))
        if (call.op == gdi::Call::LineTo && call.a == 512 && call.b == 8 + 2) spansLast = true;
    EXPECT_TRUE(spansLast);
}

}  // namespace
