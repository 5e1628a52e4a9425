// Text state (alignment, background mode and colours) and TextOutA.
#include "font_cache.h"
#include "gdi_state.h"

#include <climits>
#include <cstring>

namespace gdi::detail {
namespace {

constexpr int GLYPH_BATCH = 64;  // glyphs handed to cairo at a time, from the stack

const FontEntry* SelectedFontEntry(const Dc* dc) {
    const GdiObject* font = dc->font != nullptr ? dc->font : StockObject(Kind::Font);
    return font->font;
}

LONG Saturate(long long value) {
    return LONG(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// The top-left corner of the text box for an alignment, from its reference point.
POINT BoxCorner(UINT align, POINT reference, int advance, const FontEntry* font) {
    long long left = reference.x, top = reference.y;
    if ((align & TA_CENTER) == TA_CENTER) left -= advance / 2;
    else if (align & TA_RIGHT) left -= advance;
    if ((align & TA_BASELINE) == TA_BASELINE) top -= font->ascent;
    else if (align & TA_BOTTOM) top -= font->Height();
    return POINT{Saturate(left), Saturate(top)};
}

void DrawGlyphs(Dc* dc, const FontEntry* font, POINT corner, const char* text, int length) {
    if (font->scaled == nullptr) return;
    cairo_t* cr = dc->cr;
    cairo_set_scaled_font(cr, font->scaled);
    SetSource(cr, dc->textColour);
    cairo_glyph_t glyphs[GLYPH_BATCH];
    double x = corner.x, baseline = double(corner.y) + font->ascent;
    for (int start = 0; start < length; start += GLYPH_BATCH) {
        int count = length - start < GLYPH_BATCH ? length - start : GLYPH_BATCH;
        for (int i = 0; i < count; ++i) {
            auto byte = static_cast<unsigned char>(text[start + i]);
            glyphs[i] = cairo_glyph_t{font->GlyphOf(byte), x, baseline};
            x += font->AdvanceOf(byte);
        }
        cairo_show_glyphs(cr, glyphs, count);
    }
}

void MoveCurrentPosition(Dc* dc, int advance) {
    if ((dc->textAlign & TA_CENTER) == TA_CENTER) return;
    long long x = dc->position.x;
    dc->position.x = Saturate(dc->textAlign & TA_RIGHT ? x - advance : x + advance);
}

}  // namespace
}  // namespace gdi::detail

using namespace gdi;
using namespace gdi::detail;

UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
    Dc* dc = ToDc(hdc);
    if (Records(dc)) RecordOne(dc, Call::SetTextAlign, align);
    if (dc == nullptr) return GDI_ERROR;
    UINT previous = dc->textAlign;
    dc->textAlign = align;
    return previous;
}

UINT WINAPI GetTextAlign(HDC hdc) {
    Dc* dc = ToDc(hdc);
    return dc ? dc->textAlign : GDI_ERROR;
}

// Only TRANSPARENT and OPAQUE exist; anything else fails and keeps the mode.
int WINAPI SetBkMode(HDC hdc, int mode) {
    Dc* dc = ToDc(hdc);
    if (Records(dc)) RecordOne(dc, Call::SetBkMode, static_cast<uint32_t>(mode));
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    Dc* dc = ToDc(hdc);
    if (Records(dc)) RecordOne(dc, Call::SetBkColor, color);
    if (dc == nullptr) return CLR_INVALID;
    COLORREF previous = dc->bkColour;
    dc->bkColour = color;
    return previous;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    Dc* dc = ToDc(hdc);
    if (Records(dc)) RecordOne(dc, Call::SetTextColor, color);
    if (dc == nullptr) return CLR_INVALID;
    COLORREF previous = dc->textColour;
    dc->textColour = color;
    return previous;
}

// With TA_UPDATECP the text goes at the current position (x and y are ignored) and the position moves
// by the text's advance. In OPAQUE mode the box behind it, the advance wide and the font's height
// tall, is filled with the background colour first.
BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
    Dc* dc = ToDc(hdc);
    if (dc == nullptr) return FALSE;
    bool usable = length == 0 || (length > 0 && text != nullptr);
    const FontEntry* font = SelectedFontEntry(dc);
    int advance = usable ? font->Advance(text, length) : 0;
    POINT origin = dc->textAlign & TA_UPDATECP ? dc->position : POINT{x, y};
    if (dc->recording) RecordText(dc, x, y, text, length, origin, advance);
    if (!usable) return FALSE;
    if (dc->cr != nullptr) {
        POINT corner = BoxCorner(dc->textAlign, origin, advance, font);
        if (dc->bkMode == OPAQUE) FillRect(dc, corner.x, corner.y, advance, font->Height(), dc->bkColour);
        DrawGlyphs(dc, font, corner, text, length);
    }
    if (dc->textAlign & TA_UPDATECP) MoveCurrentPosition(dc, advance);
    return TRUE;
}

int WINAPI lstrlenA(LPCSTR text) {
    if (text == nullptr) return 0;
    return int(strnlen(text, size_t(INT_MAX)));
}
