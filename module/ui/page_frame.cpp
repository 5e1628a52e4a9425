#include "ui/page_frame.h"

namespace {

// A point of the frame: x = cols * cellW + widths * mfdWidth + dx, y = trunc(rows * cellH + dy).
struct FramePoint {
    int cols;
    int widths;
    int dx;
    double rows;
    double dy;
};

constexpr FramePoint At(int cols, int dx, double rows, double dy) { return {cols, 0, dx, rows, dy}; }
constexpr FramePoint AtWidth(double rows, double dy) { return {0, 1, 0, rows, dy}; }

constexpr int MAX_FIGURE_POINTS = 8;

enum Brush { BACKGROUND_BRUSH, PANEL_BRUSH, LAMP_BOX_BRUSH, BRUSH_COUNT };
enum Pen { NO_LINE_PEN, RULE_PEN, SHADOW_PEN, PEN_COUNT };   // not NULL_PEN: a macro of windows.h

// A filled panel: the first point is moved to, the others are the path; FillPath closes it.
struct Panel {
    Brush brush;
    int count;
    FramePoint points[MAX_FIGURE_POINTS];
};

// A rule: the first point is moved to with the null pen, the others are drawn with the pen.
struct Rule {
    Pen pen;
    int count;
    FramePoint points[MAX_FIGURE_POINTS];
};

const Panel PANELS[] = {
    {BACKGROUND_BRUSH, 5, {At(0, 0, 1, 0), AtWidth(1, 0), AtWidth(24, 0), At(0, 0, 24, 0), At(0, 0, 1, 0)}},
    {LAMP_BOX_BRUSH, 5,
     {At(4, -1, 2, -2), At(12, 0, 2, -2), At(12, 0, 5, 6), At(4, 0, 5, 6), At(4, 0, 2, -2)}},
    {LAMP_BOX_BRUSH, 5,
     {At(23, -1, 2, -2), At(34, 0, 2, -2), At(34, 0, 5, 5), At(23, 0, 5, 5), At(23, 0, 2, -2)}},
    // The clock panel is L-shaped: its top edge, under the COAST and BURN labels, reaches column 19.
    {PANEL_BRUSH, 7,
     {At(3, -1, 9, -2), At(19, 0, 9, -2), At(19, 0, 10, 2), At(34, 0, 10, 2), At(34, 0, 14, 4),
      At(3, 0, 14, 4), At(3, 0, 9, -2)}},
    {PANEL_BRUSH, 5,
     {At(3, -1, 17, -2), At(34, 0, 17, -2), At(34, 0, 22, 2), At(3, 0, 22, 2), At(3, 0, 17, -2)}},
};

const Rule RULES[] = {
    // Title underline and its shadow.
    {RULE_PEN, 2, {At(0, 0, 1, 2), AtWidth(1, 2)}},
    {SHADOW_PEN, 2, {At(0, 0, 1, 3), AtWidth(1, 3)}},
    // Mode-lamp box, its divider, its shadow.
    {RULE_PEN, 5, {At(4, -1, 2, -2), At(12, 0, 2, -2), At(12, 0, 5, 6), At(4, 0, 5, 6), At(4, 0, 2, -2)}},
    {RULE_PEN, 2, {At(4, 0, 3.5, 2.0), At(12, 0, 3.5, 2.0)}},
    {SHADOW_PEN, 3, {At(12, 1, 2, -2), At(12, 1, 5, 8), At(4, -1, 5, 8)}},
    // Annunciator box, two stacked boxes sharing the divider; its shadow.
    {RULE_PEN, 8,
     {At(23, -1, 3, 5), At(23, -1, 2, -2), At(34, 0, 2, -2), At(34, 0, 3, 5), At(23, -1, 3, 5),
      At(23, -1, 5, 5), At(34, 0, 5, 5), At(34, 0, 3, 5)}},
    {SHADOW_PEN, 3, {At(34, 1, 2, -2), At(34, 1, 5, 6), At(23, -1, 5, 6)}},
    // Clock panel and the shadows of its right-hand edges and bottom.
    {RULE_PEN, 7,
     {At(3, -1, 9, -2), At(19, 0, 9, -2), At(19, 0, 10, 2), At(34, 0, 10, 2), At(34, 0, 14, 4),
      At(3, 0, 14, 4), At(3, 0, 9, -2)}},
    {SHADOW_PEN, 2, {At(19, 1, 9, -2), At(19, 1, 10, 0)}},
    {SHADOW_PEN, 3, {At(34, 1, 10, 2), At(34, 1, 14, 5), At(3, 0, 14, 5)}},
    // Engine panel, its main/hover divider, its shadow.
    {RULE_PEN, 5,
     {At(3, -1, 17, -2), At(34, 0, 17, -2), At(34, 0, 22, 2), At(3, 0, 22, 2), At(3, 0, 17, -2)}},
    {RULE_PEN, 2, {At(3, 0, 19.5, 0), At(34, 0, 19.5, 0)}},
    {SHADOW_PEN, 3, {At(34, 1, 17, -2), At(34, 1, 22, 4), At(3, 0, 22, 4)}},
    // Connectors between the labels of the MAIN and HOVER rows; the labels' boxes cover their ends.
    {RULE_PEN, 2, {At(10, 0, 17.5, 0), At(12, 1, 17.5, 0)}},
    {RULE_PEN, 2, {At(22, 2, 17.5, 0), At(23, 1, 17.5, 0)}},
    {RULE_PEN, 2, {At(10, 0, 20.5, 0), At(12, 1, 20.5, 0)}},
    {RULE_PEN, 2, {At(22, 2, 20.5, 0), At(23, 1, 20.5, 0)}},
};

struct FrameSize {
    int cellW;
    int cellH;
    int width;
};

int ToX(const FramePoint& p, const FrameSize& size)
{
    return p.cols * size.cellW + p.widths * size.width + p.dx;
}

// Truncation toward zero, as the half-cell dividers need (3.5 * 15 + 2 gives 54).
int ToY(const FramePoint& p, const FrameSize& size)
{
    return static_cast<int>(p.rows * static_cast<double>(size.cellH) + p.dy);
}

void LineToPoint(HDC hdc, const FramePoint& p, const FrameSize& size)
{
    LineTo(hdc, ToX(p, size), ToY(p, size));
}

void FillPanel(HDC hdc, const Panel& panel, HBRUSH brush, const FrameSize& size)
{
    SelectObject(hdc, brush);
    // The null pen is selected: this LineTo only moves.
    LineToPoint(hdc, panel.points[0], size);
    BeginPath(hdc);
    for (int k = 1; k < panel.count; ++k) LineToPoint(hdc, panel.points[k], size);
    EndPath(hdc);
    FillPath(hdc);
}

void DrawRule(HDC hdc, const Rule& rule, const HPEN* pens, const FrameSize& size)
{
    SelectObject(hdc, pens[NO_LINE_PEN]);
    LineToPoint(hdc, rule.points[0], size);
    SelectObject(hdc, pens[rule.pen]);
    for (int k = 1; k < rule.count; ++k) LineToPoint(hdc, rule.points[k], size);
}

}  // namespace

void DrawPageFrame(HDC hdc, DWORD cellW, DWORD cellH, uint32_t mfdWidth)
{
    const FrameSize size{static_cast<int>(cellW), static_cast<int>(cellH), static_cast<int>(mfdWidth)};
    const HPEN pens[PEN_COUNT] = {
        CreatePen(PS_NULL, 2, RGB(192, 192, 192)),
        CreatePen(PS_SOLID, 2, RGB(0, 96, 0)),
        CreatePen(PS_SOLID, 1, RGB(32, 32, 32)),
    };
    const HBRUSH brushes[BRUSH_COUNT] = {
        CreateSolidBrush(RGB(80, 80, 80)),
        CreateSolidBrush(RGB(0, 0, 0)),
        CreateSolidBrush(RGB(32, 32, 32)),
    };
    HGDIOBJ oldPen = SelectObject(hdc, pens[NO_LINE_PEN]);
    HGDIOBJ oldBrush = SelectObject(hdc, brushes[BACKGROUND_BRUSH]);

    for (const Panel& panel : PANELS) FillPanel(hdc, panel, brushes[panel.brush], size);
    for (const Rule& rule : RULES) DrawRule(hdc, rule, pens, size);

    SelectObject(hdc, oldBrush);
    for (HBRUSH brush : brushes) DeleteObject(brush);
    SelectObject(hdc, oldPen);
    for (HPEN pen : pens) DeleteObject(pen);
}
