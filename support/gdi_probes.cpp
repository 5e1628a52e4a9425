// Every object a probe creates is deleted again, after the device context's previous one is back.
#include "gdi_probes.h"

namespace gdi_probes {

namespace {

struct Point {
    int x, y;
};

// A filled figure as the page's frame makes one: an invisible move with the null pen, then the path.
template <size_t N>
void FillFigure(HDC hdc, COLORREF colour, const Point (&vertices)[N])
{
    HPEN none = CreatePen(PS_NULL, 2, RGB(192, 192, 192));
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldPen = SelectObject(hdc, none);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    LineTo(hdc, vertices[0].x, vertices[0].y);
    BeginPath(hdc);
    for (size_t k = 1; k < N; ++k) LineTo(hdc, vertices[k].x, vertices[k].y);
    EndPath(hdc);
    FillPath(hdc);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(none);
}

// A run as the frame draws one: moved to the start with the null pen, then drawn through the points.
template <size_t N>
void Run(HDC hdc, int width, COLORREF colour, const Point (&points)[N])
{
    HPEN none = CreatePen(PS_NULL, 2, RGB(192, 192, 192));
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HGDIOBJ old = SelectObject(hdc, none);
    LineTo(hdc, points[0].x, points[0].y);
    SelectObject(hdc, pen);
    for (size_t k = 1; k < N; ++k) LineTo(hdc, points[k].x, points[k].y);
    SelectObject(hdc, old);
    DeleteObject(pen);
    DeleteObject(none);
}

void Panels(HDC hdc)
{
    const Point box[] = {{7, 6}, {40, 6}, {40, 29}, {8, 29}, {8, 6}};
    FillFigure(hdc, RGB(80, 80, 80), box);
    const Point ell[] = {{45, 4}, {60, 4}, {60, 12}, {75, 12}, {75, 40}, {46, 40}, {46, 4}};
    FillFigure(hdc, RGB(32, 32, 32), ell);
}

void WideRules(HDC hdc)
{
    const Point outline[] = {{5, 5}, {40, 5}, {40, 30}, {6, 30}, {6, 5}};
    Run(hdc, 2, RGB(0, 96, 0), outline);
    const Point divider[] = {{6, 17}, {40, 17}};
    Run(hdc, 2, RGB(0, 96, 0), divider);
    const Point connector[] = {{50, 20}, {55, 20}};
    Run(hdc, 2, RGB(0, 96, 0), connector);
    const Point stacked[] = {{60, 20}, {60, 5}, {75, 5}, {75, 20}, {60, 20}, {60, 36}, {75, 36}, {75, 20}};
    Run(hdc, 2, RGB(0, 96, 0), stacked);
}

void ThinRules(HDC hdc)
{
    const Point shadow[] = {{41, 5}, {41, 32}, {5, 32}};
    Run(hdc, 1, RGB(32, 32, 32), shadow);
    const Point up[] = {{50, 30}, {50, 8}, {70, 8}};
    Run(hdc, 1, RGB(255, 255, 255), up);
    const Point dot[] = {{60, 35}, {61, 35}};
    Run(hdc, 1, RGB(255, 255, 255), dot);
}

// Panel, rules and their shadows in the page's order, so each later call draws over the earlier ones.
void Layered(HDC hdc)
{
    const Point box[] = {{9, 8}, {44, 8}, {44, 30}, {10, 30}, {10, 8}};
    FillFigure(hdc, RGB(0, 0, 0), box);
    const Point outline[] = {{9, 8}, {44, 8}, {44, 30}, {10, 30}, {10, 8}};
    Run(hdc, 2, RGB(0, 96, 0), outline);
    const Point shadow[] = {{45, 8}, {45, 32}, {9, 32}};
    Run(hdc, 1, RGB(32, 32, 32), shadow);
}

void Background(HDC hdc)
{
    const Point all[] = {{0, 4}, {80, 4}, {80, 44}, {0, 44}, {0, 4}};
    FillFigure(hdc, RGB(80, 80, 80), all);
    Layered(hdc);
}

// Blanks in opaque mode draw nothing but their background box; the second string starts where the
// first one left the current position.
void OpaqueBlanks(HDC hdc)
{
    HFONT font = CreateFontA(12, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH, "Courier New");
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, RGB(255, 0, 0));
    SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    TextOutA(hdc, 3, 2, "   ", 3);
    SetTextAlign(hdc, TA_UPDATECP);
    MoveToEx(hdc, 7, 20, nullptr);
    TextOutA(hdc, 0, 0, "  ", 2);
    SetBkColor(hdc, RGB(0, 0, 255));
    TextOutA(hdc, 0, 0, "    ", 4);
    SelectObject(hdc, old);
    DeleteObject(font);
}

}  // namespace

const Probe PROBES[] = {
    {"probe_panels", 80, 48, Panels},
    {"probe_wide_rules", 80, 48, WideRules},
    {"probe_thin_rules", 80, 48, ThinRules},
    {"probe_layered", 80, 48, Background},
    {"probe_opaque_blanks", 80, 48, OpaqueBlanks},
};
const size_t PROBE_COUNT = sizeof PROBES / sizeof PROBES[0];

}  // namespace gdi_probes
