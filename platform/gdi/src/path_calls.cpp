// BeginPath, EndPath, FillPath.
#include "gdi_state.h"

namespace gdi::detail {
namespace {

// GDI samples a filled figure at the pixel's corner, cairo at its centre: shifting the figure by just
// under half a pixel makes a rectangle (0,0)-(10,5) cover x 0..9 and y 0..4, as GDI fills it.
constexpr double FILL_OFFSET = 0.49;

void FillFigures(Dc* dc) {
    const PathState& path = dc->path;
    cairo_t* cr = dc->cr;
    cairo_new_path(cr);
    for (size_t f = 0; f < path.figureStarts.size(); ++f) {
        size_t first = path.figureStarts[f];
        size_t end = f + 1 < path.figureStarts.size() ? path.figureStarts[f + 1] : path.points.size();
        cairo_move_to(cr, path.points[first].x + FILL_OFFSET, path.points[first].y + FILL_OFFSET);
        for (size_t i = first + 1; i < end; ++i)
            cairo_line_to(cr, path.points[i].x + FILL_OFFSET, path.points[i].y + FILL_OFFSET);
        cairo_close_path(cr);
    }
    SetSource(cr, dc->brush != nullptr ? dc->brush->colour : RGB(255, 255, 255));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);  // GDI's default ALTERNATE fill mode
    cairo_fill(cr);
}

}  // namespace
}  // namespace gdi::detail

using namespace gdi;
using namespace gdi::detail;

// Opens a new bracket; a path left from before is discarded.
BOOL WINAPI BeginPath(HDC hdc) {
    Dc* dc = ToDc(hdc);
    if (Records(dc)) RecordBare(dc, Call::BeginPath);
    if (dc == nullptr) return FALSE;
    dc->path.Discard();
    dc->path.bracket = PathState::Open;
    return TRUE;
}

BOOL WINAPI EndPath(HDC hdc) {
    Dc* dc = ToDc(hdc);
    if (Records(dc)) RecordBare(dc, Call::EndPath);
    if (dc == nullptr || dc->path.bracket != PathState::Open) return FALSE;
    dc->path.bracket = PathState::Closed;
    return TRUE;
}

// Needs a path closed by EndPath. Closes every figure, fills it with the selected brush (the null brush
// fills nothing), draws no outline, and discards the path.
BOOL WINAPI FillPath(HDC hdc) {
    Dc* dc = ToDc(hdc);
    if (Records(dc)) RecordBare(dc, Call::FillPath);
    if (dc == nullptr || dc->path.bracket != PathState::Closed) return FALSE;
    const bool hollow = dc->brush != nullptr && dc->brush->hollow;
    if (dc->cr != nullptr && !dc->path.points.empty() && !hollow) FillFigures(dc);
    dc->path.Discard();
    return TRUE;
}
