// CreatePen, CreateSolidBrush, CreateFontA, SelectObject, DeleteObject, GetStockObject, GetCurrentObject.
#include "font_cache.h"
#include "gdi_state.h"

#include <cstring>

namespace gdi::detail {
namespace {

// The values of a call that made object (null: it made none).
CallValues Making(GdiObject* object, int a, int b, int c, COLORREF colour) {
    CallValues v;
    v.a = a;
    v.b = b;
    v.c = c;
    v.colour = colour;
    v.object = object;
    v.live = object;
    v.made = object != nullptr;
    return v;
}

// Creating an object must stay cheap when nothing records: no call is built then.
template <int OP>
void RecordCreation(int a, int b, COLORREF colour, GdiObject* object) {
    if (AnyRecording()) RecordEverywhere<OP>(Making(object, a, b, 0, colour));
}

FontRequest RequestOf(int height, int width, int weight, DWORD italic, LPCSTR face) {
    FontRequest request;
    request.height = height;
    request.width = width;
    request.weight = weight;
    request.italic = italic != 0;
    if (face != nullptr) std::strncpy(request.face, face, FACE_NAME_CHARS);
    return request;
}

}  // namespace
}  // namespace gdi::detail

using namespace gdi;
using namespace gdi::detail;

// PS_SOLID and PS_NULL only; other styles are refused rather than drawn as something else. A width
// of 0 (or less) is GDI's one-pixel pen.
HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    GdiObject* pen = nullptr;
    if (style == PS_SOLID || style == PS_NULL) {
        pen = NewObject(Kind::Pen);
        pen->style = style;
        pen->width = width < 1 ? 1 : width;
        pen->colour = color;
    }
    RecordCreation<Call::CreatePen>(style, width, color, pen);
    return reinterpret_cast<HPEN>(pen);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    GdiObject* brush = NewObject(Kind::Brush);
    brush->colour = color;
    RecordCreation<Call::CreateSolidBrush>(0, 0, color, brush);
    return reinterpret_cast<HBRUSH>(brush);
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                         DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
    GdiObject* font = NewObject(Kind::Font);
    font->font = FindFont(RequestOf(height, width, weight, italic, face));
    if (!AnyRecording()) return reinterpret_cast<HFONT>(font);
    CallValues v = Making(font, height, width, weight, 0);
    const int arguments[] = {height, width, escapement, orientation, weight, int(italic), int(underline),
                             int(strikeOut), int(charSet), int(outPrecision), int(clipPrecision),
                             int(quality), int(pitchAndFamily)};
    static_assert(sizeof(arguments) == sizeof(Call::fontArguments), "every integer argument of CreateFontA");
    v.text = face;
    v.textLength = face != nullptr ? std::strlen(face) : 0;
    v.arguments = arguments;
    RecordEverywhere<Call::CreateFontA>(v);
    return reinterpret_cast<HFONT>(font);
}

// Returns the object of the same kind that was selected before; null for a handle that is not a live
// pen, brush or font.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object) {
    Dc* dc = ToDc(hdc);
    GdiObject* selected = ToObject(object);
    if (Records(dc)) RecordSelect(dc, object, selected);
    if (dc == nullptr || selected == nullptr) return nullptr;
    GdiObject** slot = selected->kind == Kind::Pen ? &dc->pen : selected->kind == Kind::Brush ? &dc->brush : &dc->font;
    GdiObject* previous = *slot;
    Select(*slot, selected);
    return previous;
}

// Refused while the object is selected into any DC (it stays alive), and for an unknown handle.
// Stock objects are left alone and reported deleted, as GDI does.
BOOL WINAPI DeleteObject(HGDIOBJ object) {
    GdiObject* target = ToObject(object);
    if (AnyRecording()) {
        CallValues v;
        v.object = object;
        v.live = target;
        RecordEverywhere<Call::DeleteObject>(v);
    }
    if (target == nullptr) return FALSE;
    if (target->stock) return TRUE;
    if (target->selectedIn > 0) return FALSE;
    FreeObject(target);
    return TRUE;
}

// The stock objects the page's host uses: the default black pen and white brush of a new DC, and the
// null pen and null brush. Null for any other.
HGDIOBJ WINAPI GetStockObject(int object) {
    switch (object) {
    case BLACK_PEN: return StockObject(Kind::Pen);
    case WHITE_BRUSH: return StockObject(Kind::Brush);
    case NULL_PEN: return NullStockObject(Kind::Pen);
    case NULL_BRUSH: return NullStockObject(Kind::Brush);
    default: return nullptr;
    }
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
    const Dc* dc = ToDc(hdc);
    if (dc == nullptr) return nullptr;
    switch (type) {
    case OBJ_PEN: return dc->pen;
    case OBJ_BRUSH: return dc->brush;
    case OBJ_FONT: return dc->font;
    default: return nullptr;
    }
}
