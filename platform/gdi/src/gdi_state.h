// Internal state of the GDI stand-in: device contexts, drawing objects and the resolved fonts they
// point at. One thread only (the host's simulation thread); nothing here is locked.
#pragma once

#include <gdi/gdi_device.h>

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace gdi::detail {

struct FontEntry;  // font_cache.h

enum class Kind : uint8_t { Pen, Brush, Font };

// A pen, brush or font. Handles point at these; they live in pooled chunks that are never freed, so a
// stale handle can be recognised as dead instead of being dereferenced into freed memory.
struct GdiObject {
    Kind kind = Kind::Pen;
    bool alive = false;
    bool stock = false;         // the defaults of a new DC: never counted, never deleted
    int selectedIn = 0;         // number of DCs that hold it selected
    COLORREF colour = 0;        // pen and brush colour
    int style = PS_SOLID;       // pen style
    int width = 1;              // pen width, pixels (1 or more)
    bool hollow = false;        // a brush that fills nothing (the null brush)
    const FontEntry* font = nullptr;
    GdiObject* nextFree = nullptr;
};

// The current figure list between BeginPath and FillPath, in device coordinates.
struct PathState {
    enum Bracket : uint8_t { None, Open, Closed } bracket = None;
    std::vector<POINT> points;
    std::vector<size_t> figureStarts;  // index into points where each figure begins
    bool figureOpen = false;           // false until a LineTo starts a figure at the current position
    void Discard() {
        bracket = None;
        points.clear();
        figureStarts.clear();
        figureOpen = false;
    }
};

struct Dc {
    int width = 0, height = 0;
    cairo_surface_t* surface = nullptr;  // null for a recording-only DC
    cairo_t* cr = nullptr;
    bool recording = false;
    std::vector<Call> calls;
    POINT position{0, 0};
    UINT textAlign = TA_NOUPDATECP;
    int bkMode = OPAQUE;
    COLORREF bkColour = RGB(255, 255, 255);
    COLORREF textColour = RGB(0, 0, 0);
    GdiObject* pen = nullptr;
    GdiObject* brush = nullptr;
    GdiObject* font = nullptr;
    PathState path;
    std::vector<uint32_t> pixelCopy;  // what Pixels hands out: 0x00RRGGBB, stride = width
};

// ---- device contexts (device_contexts.cpp) ----
// The DC the last lookup found (a redraw makes every call on one DC), or null; cleared when that DC
// is deleted.
extern Dc* lastFoundDc;
Dc* FindDc(HDC hdc);  // null unless hdc is a live DC
inline Dc* ToDc(HDC hdc) {
    return hdc != nullptr && reinterpret_cast<HDC>(lastFoundDc) == hdc ? lastFoundDc : FindDc(hdc);
}
const std::vector<Dc*>& LiveDcs();

// ---- objects (object_pool.cpp) ----
GdiObject* NewObject(Kind kind);                  // alive, counted
void FreeObject(GdiObject* object);               // back to the pool
GdiObject* ToObject(HGDIOBJ handle);              // null unless a live object of ours
GdiObject* StockObject(Kind kind);                // black 1-px pen, white brush, default font
GdiObject* NullStockObject(Kind kind);            // the null pen, the null brush (no font)
void Select(GdiObject*& slot, GdiObject* object);  // keeps selectedIn counts right

// ---- recording (recording.cpp) ----
// The entry to fill for a call on dc, or null when dc does not record.
Call* Record(Dc* dc, Call::Op op);
// Appends the call to every DC that is recording (calls that take no DC).
void RecordEverywhere(const Call& call);

// ---- drawing helpers (cairo_paint.cpp) ----
void SetSource(cairo_t* cr, COLORREF colour);
void FillRect(Dc* dc, int x, int y, int width, int height, COLORREF colour);

}  // namespace gdi::detail
