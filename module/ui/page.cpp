// The redraw (RozezUZA::Update): the page of the focus vessel's sequence on the frame, item by item in a fixed order.
// The redraw allocates nothing; its fonts live for this redraw only.
#include "ui/page.h"

#include "core/display_state.h"
#include "core/engine_control.h"
#include "core/slot_tables.h"
#include "host/host_calls.h"
#include "ui/page_frame.h"
#include "ui/page_rules.h"
#include "ui/rozez_uza.h"
#include "ui/text_grid.h"

#include <math.h>

const char PAGE_TITLE[] = "Rider MFD V1.00";
const char CLOCK_FONT_FACE[] = "Digital dream Fat";
const char FUEL_USE_UNKNOWN[] = "---.-";

namespace {

// What one redraw reads of the focus slot.
struct PageView {
    const SequenceSlot& sequence;
    const AnnunciatorSlot& lamps;
    const PanelSlot& panel;
    bool blinkOn;
};

void PrintOpaque(HDC hdc, int column, int row, const char* text, ColourPair colours)
{
    SetTextOpaque(hdc, colours.text, colours.background);
    PrintAtCell(hdc, column, row, "%s", text);
}

ColourPair LineOf(const PageView& view, int line, bool selected)
{
    return LineColours(selected, view.panel.highlight[line] != 0, view.sequence.state, view.blinkOn);
}

// Items 1 to 10: the mode lamps and the labels of the four lines.
void DrawLampsAndLabels(HDC hdc, const PageView& view)
{
    const bool setup = view.sequence.state == STATE_SETUP;
    const bool running = view.sequence.state == STATE_COUNTDOWN || view.sequence.state == STATE_BURN;
    const PanelSlot& panel = view.panel;
    // Line 4 is where the cursor rests while a run lasts: no line is being set up then.
    const bool settingUp = setup && panel.cursor < CURSOR_LINES - 1;
    PrintOpaque(hdc, 4, 2, " SETUP ", settingUp ? ColourPair{COLOUR_WHITE, COLOUR_SETUP} : LAMP_OFF_PAIR);
    PrintOpaque(hdc, 4, 4, "  RUN  ", running ? ColourPair{COLOUR_WHITE, COLOUR_RED} : LAMP_OFF_PAIR);
    PrintOpaque(hdc, 3, 9, " COAST ", LineOf(view, 0, panel.showCoast));
    PrintOpaque(hdc, 11, 9, "  BURN ", LineOf(view, 1, panel.showBurn));
    const ColourPair mainLine = LineOf(view, 2, panel.mainEnabled);
    PrintOpaque(hdc, 3, 17, "  MAIN ", mainLine);
    PrintOpaque(hdc, 23, 17, " FUEL USE ", mainLine);
    PrintOpaque(hdc, 12, 17, "  THRUST  ", mainLine);
    const ColourPair hoverLine = LineOf(view, 3, panel.hoverEnabled);
    PrintOpaque(hdc, 3, 20, " HOVER ", hoverLine);
    PrintOpaque(hdc, 23, 20, " FUEL USE ", hoverLine);
    PrintOpaque(hdc, 12, 20, "  THRUST  ", hoverLine);
}

// A figure of an engine row: lamp-off grey in the dark blink phase while the cursor is on the row.
void PrintFigure(HDC hdc, int column, int row, double value, bool cursorOn, bool blinkOn)
{
    SetTextTransparent(hdc, cursorOn && !blinkOn ? COLOUR_LAMP_OFF : COLOUR_FIGURE);
    if (isfinite(value)) PrintNumberAtCell(hdc, column, row, "%3.1f", value);
    else PrintAtCell(hdc, column, row, "%s", FUEL_USE_UNKNOWN);
}

// Items 11 to 18: thrust levels, fuel use and their units.
void DrawEngineFigures(HDC hdc, const PageView& view)
{
    const SequenceSlot& sequence = view.sequence;
    const PanelSlot& panel = view.panel;
    const double mainUse =
        GroupFuelUse(THGROUP_MAIN, panel.mainEnabled, sequence.mainThrust, sequence.burnTime);
    const double hoverUse =
        GroupFuelUse(THGROUP_HOVER, panel.hoverEnabled, sequence.hoverThrust, sequence.burnTime);
    PrintFigure(hdc, 12, 18, sequence.mainThrust, panel.highlight[2], view.blinkOn);
    PrintFigure(hdc, 23, 18, mainUse, panel.highlight[2], view.blinkOn);
    PrintFigure(hdc, 12, 21, sequence.hoverThrust, panel.highlight[3], view.blinkOn);
    PrintFigure(hdc, 23, 21, hoverUse, panel.highlight[3], view.blinkOn);
    SetTextTransparent(hdc, COLOUR_FIGURE);
    PrintAtCell(hdc, 20, 18, "%s", "%");
    PrintAtCell(hdc, 30, 21, "%s", "kg");
    PrintAtCell(hdc, 30, 18, "%s", "kg");
    PrintAtCell(hdc, 20, 21, "%s", "%");
}

// Items 19 and 20. ABORTED blinks for as long as its lamp is lit.
void DrawAnnunciators(HDC hdc, const PageView& view)
{
    const bool aborted = view.lamps.abortLamp && view.blinkOn;
    PrintOpaque(hdc, 23, 2, " ABORTED  ", aborted ? ColourPair{COLOUR_WHITE, COLOUR_ABORT} : LAMP_OFF_PAIR);
    PrintOpaque(hdc, 23, 4, " IGNITION ",
                view.lamps.ignitionLamp ? ColourPair{COLOUR_WHITE, COLOUR_IGNITION} : LAMP_OFF_PAIR);
}

HFONT CreateClockFont(int height, int width)
{
    return CreateFontA(height, width, 0, 0, 0, 0, 0, 0, 0, OUT_DEVICE_PRECIS, CLIP_CHARACTER_PRECIS, 0, 0,
                       CLOCK_FONT_FACE);
}

// Items 21 to 26: the unlit segments, then the lit digits over them.
void DrawLargeClock(HDC hdc, const RozezUZA& clock, bool dark)
{
    SetTextTransparent(hdc, COLOUR_SEGMENT);
    PrintAtCell(hdc, 4, 11, "%s", "@@");
    PrintAtCell(hdc, 11, 11, "%s", ":");
    PrintAtCell(hdc, 14, 11, "%s", "@@");
    PrintAtCell(hdc, 20, 11, "%s", ":");
    PrintAtCell(hdc, 23, 11, "%s", "@@");
    if (dark) return;
    SetTextTransparent(hdc, COLOUR_RED);
    PrintNumberAtCell(hdc, 4, 11, "%02.f", clock.clockHours);
    PrintAtCell(hdc, 11, 11, "%s", ":");
    PrintNumberAtCell(hdc, 14, 11, "%02.f", clock.clockMinutes);
    PrintAtCell(hdc, 20, 11, "%s", ":");
    PrintNumberAtCell(hdc, 23, 11, "%02.f", clock.clockSeconds);
}

// Items 27 and 28.
void DrawHundredths(HDC hdc, const RozezUZA& clock, bool dark, bool running)
{
    SetTextOpaque(hdc, COLOUR_SEGMENT, COLOUR_BLACK);
    PrintAtCell(hdc, 30, 11, "%s", "@@");
    if (dark) return;
    if (running) {
        SetTextTransparent(hdc, COLOUR_DIM_RED);
        PrintAtCell(hdc, 30, 11, "%s", "88");
    } else {
        SetTextTransparent(hdc, COLOUR_RED);
        PrintNumberAtCell(hdc, 30, 11, "%02.f", clock.clockHundredths);
    }
}

// The clock in its two fonts, created for this redraw and deleted after the old font is back.
void DrawClock(HDC hdc, const RozezUZA& clock, const PageView& view, int cellW, int cellH)
{
    const bool dark = ClockDark(view.panel, view.blinkOn);
    HFONT large = CreateClockFont(3 * cellH, 3 * cellW);
    HGDIOBJ oldFont = SelectObject(hdc, large);
    DrawLargeClock(hdc, clock, dark);
    SelectObject(hdc, oldFont);
    HFONT smallFont = CreateClockFont(2 * cellH, cellW);
    SelectObject(hdc, smallFont);
    DrawHundredths(hdc, clock, dark, ClockRunning(view.sequence, view.panel));
    SelectObject(hdc, oldFont);
    DeleteObject(large);
    DeleteObject(smallFont);
}

}  // namespace

void DrawPage(RozezUZA& display, HDC hdc, DWORD cw, DWORD ch)
{
    HostDrawTitle(display, hdc, PAGE_TITLE);
    const int slot = SlotToDraw();
    SetupTextGrid(hdc, static_cast<int32_t>(cw), static_cast<int32_t>(ch));
    DrawPageFrame(hdc, cw, ch, mfdWidth);
    // A focus vessel without a slot: the frame only, no slot's data.
    if (slot < 0) return;
    const PageView view{sequenceSlots[slot], annunciatorSlots[slot], panelSlots[slot], blink != 0};
    DrawLampsAndLabels(hdc, view);
    DrawEngineFigures(hdc, view);
    DrawAnnunciators(hdc, view);
    display.SetClock(ClockTime(view.sequence, view.panel));
    DrawClock(hdc, display, view, static_cast<int>(cw), static_cast<int>(ch));
}
