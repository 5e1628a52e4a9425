// MoveToEx and LineTo, with GDI's pixel rules for the horizontal and vertical figures the page draws.
#include "gdi_state.h"

#include <cmath>

namespace gdi::detail {
namespace {

// A one-pixel pen covers the pixels from the start up to, not including, the end, as GDI's LineTo
// does: the line runs through pixel centres (+0.5) and is moved back half a pixel along itself, so
// its butt ends fall on pixel edges rather than on the centres.
void StrokeThin(cairo_t* cr, POINT from, POINT to) {
    double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    double length = std::hypot(dx, dy);
    double backX = 0.5 * dx / length, backY = 0.5 * dy / length;
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, from.x + 0.5 - backX, from.y + 0.5 - backY);
    cairo_line_to(cr, to.x + 0.5 - backX, to.y + 0.5 - backY);
    cairo_stroke(cr);
}

// Wider pens are centred on the integer coordinate with round ends: a two-pixel horizontal line at y
// covers rows y - 1 and y. Odd widths are centred on the pixel.
void StrokeWide(cairo_t* cr, POINT from, POINT to, int width) {
    double offset = width % 2 == 1 ? 0.5 : 0.0;
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, from.x + offset, from.y + offset);
    cairo_line_to(cr, to.x + offset, to.y + offset);
    cairo_stroke(cr);
}

[[gnu::noinline]] void DrawLine(Dc* dc, POINT from, POINT to) {
    const GdiObject* pen = dc->pen;
    if (dc->cr == nullptr || pen == nullptr || pen->style == PS_NULL) return;
    if (from.x == to.x && from.y == to.y) return;  // GDI draws nothing for an empty line
    cairo_new_path(dc->cr);
    SetSource(dc->cr, pen->colour);
    if (pen->width <= 1) StrokeThin(dc->cr, from, to);
    else StrokeWide(dc->cr, from, to, pen->width);
}

// Out of line: only a path bracket collects segments.
[[gnu::noinline]] void AddToPath(PathState& path, POINT from, POINT to) {
    if (!path.figureOpen) {
        path.figureStarts.push_back(path.points.size());
        path.points.push_back(from);
        path.figureOpen = true;
    }
    path.points.push_back(to);
}

}  // namespace
}  // namespace gdi::detail

using namespace gdi;
using namespace gdi::detail;

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    Dc* dc = ToDc(hdc);
    if (Records(dc)) RecordTwo(dc, Call::MoveToEx, x, y);
    if (dc == nullptr) return FALSE;
    if (previous != nullptr) *previous = dc->position;
    dc->position = POINT{x, y};
    if (dc->path.bracket == PathState::Open) dc->path.figureOpen = false;  // the next LineTo starts a figure here
    return TRUE;
}

// Inside a BeginPath/EndPath bracket the segment goes into the path and nothing is drawn.
BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    Dc* dc = ToDc(hdc);
    if (Records(dc)) RecordTwo(dc, Call::LineTo, x, y);
    if (dc == nullptr) return FALSE;
    POINT to{x, y};
    if (dc->path.bracket == PathState::Open) AddToPath(dc->path, dc->position, to);
    else if (dc->cr != nullptr) DrawLine(dc, dc->position, to);
    dc->position = to;
    return TRUE;
}
