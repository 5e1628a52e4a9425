// Device contexts: an image over a cairo ARGB32 surface, or state and record only.
#include "gdi_state.h"

#include <algorithm>

namespace gdi::detail {
namespace {

// Allocated on first use and never destroyed, so the list can still be used while static objects
// are torn down at exit.
std::vector<Dc*>& Registry() {
    static std::vector<Dc*>* dcs = new std::vector<Dc*>;
    return *dcs;
}

Dc* NewDc(int width, int height) {
    Dc* dc = new Dc;
    dc->width = width;
    dc->height = height;
    dc->record.stamp = NewStamp();
    // A new device context starts with a stock pen, brush and font, so callers have something to
    // select back after using their own.
    Select(dc->pen, StockObject(Kind::Pen));
    Select(dc->brush, StockObject(Kind::Brush));
    Select(dc->font, StockObject(Kind::Font));
    Registry().push_back(dc);
    return dc;
}

}  // namespace

Dc* lastFoundDc = nullptr;

// Compares the handle with the live contexts without reading through it, so a deleted or foreign
// handle gives null instead of a bad memory access.
Dc* FindDc(HDC hdc) {
    for (Dc* dc : Registry())
        if (reinterpret_cast<HDC>(dc) == hdc) return lastFoundDc = dc;
    return nullptr;
}

const std::vector<Dc*>& LiveDcs() { return Registry(); }

}  // namespace gdi::detail

namespace gdi {
using namespace detail;

HDC CreateImageDC(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // cairo reports failure through an error surface, not a null pointer, so the status has to be
    // asked and the surface destroyed even then.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    Dc* dc = NewDc(width, height);
    dc->surface = surface;
    dc->cr = cairo_create(surface);
    // GDI draws aliased: every figure lands on whole pixels.
    cairo_set_antialias(dc->cr, CAIRO_ANTIALIAS_NONE);
    // A new ARGB32 surface is fully transparent; this fill makes the pixels opaque black.
    FillRect(dc, 0, 0, width, height, RGB(0, 0, 0));
    return reinterpret_cast<HDC>(dc);
}

HDC CreateRecordingDC(int width, int height) {
    // Zero sizes are accepted here, unlike for an image, because no surface is created.
    if (width < 0 || height < 0) return nullptr;
    Dc* dc = NewDc(width, height);
    dc->recording = true;
    return reinterpret_cast<HDC>(dc);
}

void DeleteDC(HDC hdc) {
    Dc* dc = ToDc(hdc);
    if (dc == nullptr) return;
    Select(dc->pen, nullptr);
    Select(dc->brush, nullptr);
    Select(dc->font, nullptr);
    if (dc->cr != nullptr) cairo_destroy(dc->cr);
    if (dc->surface != nullptr) cairo_surface_destroy(dc->surface);
    std::vector<Dc*>& dcs = Registry();
    dcs.erase(std::find(dcs.begin(), dcs.end(), dc));
    // Cleared before the delete, so the remembered pointer is not left aimed at freed memory.
    if (lastFoundDc == dc) lastFoundDc = nullptr;
    delete dc;
}

HGDIOBJ SelectedPen(HDC hdc) {
    Dc* dc = ToDc(hdc);
    return dc ? static_cast<HGDIOBJ>(dc->pen) : nullptr;
}

HGDIOBJ SelectedBrush(HDC hdc) {
    Dc* dc = ToDc(hdc);
    return dc ? static_cast<HGDIOBJ>(dc->brush) : nullptr;
}

HGDIOBJ SelectedFont(HDC hdc) {
    Dc* dc = ToDc(hdc);
    return dc ? static_cast<HGDIOBJ>(dc->font) : nullptr;
}

POINT CurrentPosition(HDC hdc) {
    Dc* dc = ToDc(hdc);
    return dc ? dc->position : POINT{0, 0};
}

int BkMode(HDC hdc) {
    Dc* dc = ToDc(hdc);
    // 0 is neither TRANSPARENT nor OPAQUE, so an unknown handle can be told from a real mode.
    return dc ? dc->bkMode : 0;
}

COLORREF TextColour(HDC hdc) {
    Dc* dc = ToDc(hdc);
    return dc ? dc->textColour : CLR_INVALID;
}

COLORREF BkColour(HDC hdc) {
    Dc* dc = ToDc(hdc);
    return dc ? dc->bkColour : CLR_INVALID;
}

}  // namespace gdi
