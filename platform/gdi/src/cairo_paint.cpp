#include "gdi_state.h"

namespace gdi::detail {

void SetSource(cairo_t* cr, COLORREF colour) {
    cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
}

// Integer edges, so the aliased fill covers exactly the pixels x .. x + width - 1, y .. y + height - 1.
void FillRect(Dc* dc, int x, int y, int width, int height, COLORREF colour) {
    if (dc->cr == nullptr || width <= 0 || height <= 0) return;
    cairo_new_path(dc->cr);
    cairo_rectangle(dc->cr, x, y, width, height);
    SetSource(dc->cr, colour);
    cairo_fill(dc->cr);
}

}  // namespace gdi::detail
