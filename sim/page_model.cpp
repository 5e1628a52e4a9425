/*
 * Rebuilds what the page shows from the GDI calls of one redraw. Both DecodePage overloads take
 * the same path: Begin empties the model, a Collector replays the calls in order and stores texts
 * and panels, and Finish reads lamps, labels, figures, clock and state from fixed cells. Finish
 * must come last, because a later text at a cell replaces an earlier one and only the complete
 * list tells which one is visible.
 */
#include "page_model.h"

#include "colour_names.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

const char* PageStateName(PageState state) {
    switch (state) {
    case PageState::Setup: return "setup";
    case PageState::Countdown: return "countdown";
    case PageState::Burn: return "burn";
    default: return "unknown";
    }
}

namespace {

// Objects created during the redraw, to know a brush's colour and which font is the clock's.
struct ObjectColours {
    HGDIOBJ objects[32];
    COLORREF colours[32];
    int fontKind[32];
    int count = 0;
    // The last answer of Find: the page draws many texts in one font. Forgotten at every Add, which
    // may bring a newer object of the same handle.
    mutable HGDIOBJ lastObject = nullptr;
    mutable int lastFound = -1;
    void Add(HGDIOBJ object, COLORREF colour, int font) {
        lastFound = -1;
        // Objects past the 32nd are dropped: Find does not know them, so a text in such a font
        // counts as the host's and such a brush is never taken up.
        if (count == 32) return;
        objects[count] = object;
        colours[count] = colour;
        fontKind[count] = font;
        ++count;
    }
    // Searches from the newest entry back, as a handle may be used again after its object is
    // deleted and the latest creation is the one that counts. Returns -1 for an object not created
    // in this redraw.
    int Find(HGDIOBJ object) const {
        if (lastFound >= 0 && lastObject == object) return lastFound;
        int i = count - 1;
        while (i >= 0 && objects[i] != object) --i;
        if (i >= 0) lastObject = object, lastFound = i;
        return i;
    }
};

// As snprintf "%s" would: up to the first NUL (or the length given), cut to fit, always terminated.
void CopyText(char* out, size_t size, const char* text, size_t length = SIZE_MAX) {
    // With size 0 the size - 1 below would wrap round to a huge length.
    if (size == 0) return;
    // strnlen stops at the limit, so text need not be terminated when length is given. A 16-byte
    // field takes at most 15 characters.
    const size_t copied = strnlen(text, length < size - 1 ? length : size - 1);
    std::memcpy(out, text, copied);
    out[copied] = '\0';
}

void CopyText(char* out, size_t size, const std::string& text) { CopyText(out, size, text.c_str()); }

// Stores one text with the colours, mode and font in force when it was drawn. Texts beyond
// MAX_PAGE_TEXTS are ignored.
void AddText(const gdi::CallView& call, const ObjectColours& objects, PageModel* page) {
    if (page->textCount == MAX_PAGE_TEXTS) return;
    PageText& t = page->texts[page->textCount++];
    t.x = call.position.x;
    t.y = call.position.y;
    // A cell's text starts half a cell in. With cells of 10 x 20, a text at (45, 220) is column 4,
    // row 11; one at (47, 220) is off the grid and gets -1 for both.
    int half = page->cellW / 2;
    t.onGrid = page->cellW > 0 && page->cellH > 0 && t.x >= half && (t.x - half) % page->cellW == 0 &&
               t.y >= 0 && t.y % page->cellH == 0;
    t.col = t.onGrid ? (t.x - half) / page->cellW : -1;
    t.row = t.onGrid ? t.y / page->cellH : -1;
    CopyText(t.text, sizeof t.text, call.text, call.textLength);
    t.fg = call.textColour;
    t.bg = call.bkColour;
    t.opaque = call.bkMode == OPAQUE;
    int k = objects.Find(call.font);
    t.font = k >= 0 ? objects.fontKind[k] : FONT_HOST;
    // The first text off the grid is taken as the title; later ones leave it alone.
    if (!t.onGrid && page->title[0] == '\0') CopyText(page->title, sizeof page->title, call.text, call.textLength);
}

// Fills texts and panels from the calls, one after another in order.
struct Collector {
    // Keeps the small part of the device context's state that the page needs: current point, open
    // path, selected brush and the objects created so far. Calls must arrive in drawing order.
    // page must already have been through Begin, since the cell height decides the font kind.
    explicit Collector(PageModel* into) : page(into) {}
    PageModel* page;
    ObjectColours objects;
    POINT current{0, 0};
    PagePanel figure{};
    bool inPath = false;
    COLORREF brush = page_colour::BLACK;

    void Add(const gdi::CallView& call) {
        switch (call.op) {
        // Brushes are entered with FONT_HOST, which is how SelectObject below tells them from the
        // clock fonts.
        case gdi::Call::CreateSolidBrush: objects.Add(call.object, call.colour, FONT_HOST); break;
        case gdi::Call::CreateFontA:
            // The height, compared with three cells, separates the two clock fonts: with cells 20
            // high, 60 is large and 59 is small.
            objects.Add(call.object, 0, call.a >= 3 * page->cellH ? FONT_LARGE_CLOCK : FONT_SMALL_CLOCK);
            break;
        case gdi::Call::SelectObject: {
            int k = objects.Find(call.object);
            // Selecting a font, or an object this redraw did not create, leaves the brush as it
            // was.
            if (k >= 0 && objects.fontKind[k] == FONT_HOST) brush = objects.colours[k];
            break;
        }
        case gdi::Call::MoveToEx: current = POINT{call.a, call.b}; break;
        case gdi::Call::LineTo:
            current = POINT{call.a, call.b};
            // Vertices past the tenth are dropped, as PagePanel has room for ten.
            if (inPath && figure.count < 10) figure.points[figure.count++] = current;
            break;
        case gdi::Call::BeginPath:
            inPath = true;
            figure = PagePanel{};
            // The figure starts at the point the last MoveToEx or LineTo left, so that point is
            // its first vertex.
            figure.points[figure.count++] = current;
            break;
        case gdi::Call::EndPath: inPath = false; break;
        case gdi::Call::FillPath:
            // The colour is taken when the path is filled, so a brush selected after BeginPath
            // still counts.
            figure.colour = brush;
            if (page->panelCount < MAX_PAGE_PANELS) page->panels[page->panelCount++] = figure;
            break;
        case gdi::Call::TextOutA: AddText(call, objects, page); break;
        default: break;
        }
    }
};

// The view points into call's text instead of copying it, so call must outlive it. The values are
// matched to CallView's fields by position alone.
gdi::CallView ViewOf(const gdi::Call& call) {
    return gdi::CallView{call.op,       call.hdc,        call.a,        call.b,        call.c,
                         call.colour,   call.object,     call.text.data(), call.text.size(), call.position,
                         call.textColour, call.bkColour, call.bkMode,   call.font,     call.advance,
                         call.fontArguments};
}

// Resets only what the collecting adds to; Finish overwrites the rest. Entries beyond the counts
// are left from earlier pages and must not be read.
void Begin(int cellW, int cellH, PageModel* page) {
    page->cellW = cellW;
    page->cellH = cellH;
    page->textCount = 0;
    page->panelCount = 0;
    page->title[0] = '\0';
}

// A lamp is lit when its text is drawn on a background box of any colour but the lamp-off grey. A
// lamp that was not drawn counts as unlit.
bool LampLit(const PageModel& page, int col, int row) {
    const PageText* t = LastTextAt(page, col, row);
    return t && t->opaque && t->bg != page_colour::LAMP_OFF_GREY;
}

LineColours LabelColours(const PageModel& page, int col, int row) {
    const PageText* t = LastTextAt(page, col, row);
    if (!t) return LineColours{false, 0, 0};
    return LineColours{true, t->fg, t->bg};
}

// A cell without text gives an empty figure, not the one from the page before.
void CopyFigure(const PageModel& page, int col, int row, char* out, size_t size) {
    const PageText* t = LastTextAt(page, col, row);
    CopyText(out, size, t ? t->text : "");
}

// The clock's digits are what is drawn over the segment-grey backgrounds of row 11.
void DecodeClock(PageModel* page) {
    // Skipping segment grey passes over the unlit segments and finds the digits. The columns hold
    // hours, minutes, seconds and hundredths.
    const PageText* h = LastTextAt(*page, 4, 11, page_colour::SEGMENT_GREY);
    const PageText* m = LastTextAt(*page, 14, 11, page_colour::SEGMENT_GREY);
    const PageText* s = LastTextAt(*page, 23, 11, page_colour::SEGMENT_GREY);
    const PageText* f = LastTextAt(*page, 30, 11, page_colour::SEGMENT_GREY);
    // Missing hundredths do not make the clock dark; the text then just ends in the point.
    page->clockDark = !h || !m || !s;
    page->clockRunning = f && f->fg == page_colour::DIM_RED;
    page->clock[0] = '\0';
    if (page->clockDark) return;
    std::string clock = std::string(h->text) + ":" + m->text + ":" + s->text + "." + (f ? f->text : "");
    CopyText(page->clock, sizeof page->clock, clock);
}

// The order matters: a page that was not drawn has no lit run lamp either and would pass for Setup
// if it were not caught first. With the run lamp lit, a selected coast label means Countdown and
// anything else means Burn.
PageState StateOf(const PageModel& page) {
    if (!page.drawn) return PageState::Unknown;
    if (!page.runLamp) return PageState::Setup;
    if (page.coast.fg == page_colour::WHITE && page.coast.bg == page_colour::SELECTION_BLUE)
        return PageState::Countdown;
    return PageState::Burn;
}

}  // namespace

// Goes backwards, so the first match is the text on top. The pointer leads into page and holds
// only until the page is decoded again.
const PageText* LastTextAt(const PageModel& page, int col, int row, COLORREF skipColour) {
    for (int i = page.textCount - 1; i >= 0; --i) {
        const PageText& t = page.texts[i];
        if (t.row == row && t.col == col && t.onGrid && t.fg != skipColour) return &t;
    }
    return nullptr;
}

namespace {

// Lamps, labels, figures, clock and state, from the texts and panels collected.
void Finish(PageModel* page) {
    page->drawn = LastTextAt(*page, 4, 4) != nullptr && LastTextAt(*page, 4, 2) != nullptr;
    page->setupLamp = LampLit(*page, 4, 2);
    page->runLamp = LampLit(*page, 4, 4);
    page->abortedLamp = LampLit(*page, 23, 2);
    page->ignitionLamp = LampLit(*page, 23, 4);
    page->coast = LabelColours(*page, 3, 9);
    page->burn = LabelColours(*page, 11, 9);
    page->main = LabelColours(*page, 3, 17);
    page->hover = LabelColours(*page, 3, 20);
    CopyFigure(*page, 12, 18, page->mainThrust, sizeof page->mainThrust);
    CopyFigure(*page, 23, 18, page->mainFuel, sizeof page->mainFuel);
    CopyFigure(*page, 12, 21, page->hoverThrust, sizeof page->hoverThrust);
    CopyFigure(*page, 23, 21, page->hoverFuel, sizeof page->hoverFuel);
    DecodeClock(page);
    // Must be last: StateOf reads drawn, runLamp and coast, set above.
    page->state = StateOf(*page);
}

}  // namespace

void DecodePage(const std::vector<gdi::Call>& calls, int cellW, int cellH, PageModel* page) {
    Begin(cellW, cellH, page);
    Collector collector(page);
    for (const gdi::Call& call : calls) collector.Add(ViewOf(call));
    Finish(page);
}

void DecodePage(HDC recorder, int cellW, int cellH, PageModel* page) {
    Begin(cellW, cellH, page);
    Collector collector(page);
    // The lambda captures nothing; the collector reaches it through the context pointer.
    gdi::ForEachCall(
        recorder, [](const gdi::CallView& call, void* context) { static_cast<Collector*>(context)->Add(call); },
        &collector);
    Finish(page);
}

std::string DescribeColours(const LineColours& colours) {
    if (!colours.found) return "not drawn";
    return ColourName(colours.fg) + " on " + ColourName(colours.bg);
}
