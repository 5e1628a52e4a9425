#include "record_replay.h"

#include <gdi/gdi_device.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int W = 160, H = 180;

// Every kind of call a redraw makes: texts opaque and transparent, at the current position and
// aligned, lines, a filled path, objects made, selected and deleted, and a handle given out again.
void Draw(HDC hdc) {
    SetTextColor(hdc, RGB(0, 255, 0));
    HFONT font = CreateFontA(16, 8, 0, 0, FW_BOLD, 0, 0, 0, 0, OUT_DEVICE_PRECIS, 0, 0, 0, "DejaVu Sans Mono");
    HGDIOBJ previousFont = SelectObject(hdc, font);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, RGB(0, 0, 128));
    TextOutA(hdc, 10, 10, "OPAQUE", 6);
    SetBkMode(hdc, TRANSPARENT);
    SetTextAlign(hdc, TA_UPDATECP);
    MoveToEx(hdc, 20, 40, nullptr);
    TextOutA(hdc, 0, 0, "moves ", 6);
    TextOutA(hdc, 0, 0, "on", 2);
    SetTextAlign(hdc, TA_CENTER | TA_BASELINE);
    TextOutA(hdc, 80, 90, "centred", 7);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    SelectObject(hdc, pen);
    MoveToEx(hdc, 5, 100, nullptr);
    LineTo(hdc, 150, 120);
    HBRUSH brush = CreateSolidBrush(RGB(200, 200, 0));
    SelectObject(hdc, brush);
    BeginPath(hdc);
    MoveToEx(hdc, 10, 130, nullptr);
    LineTo(hdc, 60, 130);
    LineTo(hdc, 35, 170);
    LineTo(hdc, 10, 130);
    EndPath(hdc);
    FillPath(hdc);
    SelectObject(hdc, GetStockObject(NULL_PEN));
    DeleteObject(pen);
    HPEN second = CreatePen(PS_SOLID, 1, RGB(0, 128, 255));
    SelectObject(hdc, second);
    MoveToEx(hdc, 150, 130, nullptr);
    LineTo(hdc, 90, 175);
    SelectObject(hdc, previousFont);
    SelectObject(hdc, GetStockObject(NULL_PEN));
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    DeleteObject(font);
    DeleteObject(brush);
    DeleteObject(second);
}

std::vector<uint32_t> PixelsOf(HDC hdc) {
    int w = 0, h = 0, stride = 0;
    const uint32_t* p = gdi::Pixels(hdc, &w, &h, &stride);
    return std::vector<uint32_t>(p, p + static_cast<size_t>(stride) * static_cast<size_t>(h));
}

TEST(RecordReplay, PaintsWhatTheRedrawPaintedAndLeavesNoObjectBehind) {
    HDC recorder = gdi::CreateRecordingDC(W, H);
    Draw(recorder);
    gdi::SetRecording(recorder, false);
    HDC direct = gdi::CreateImageDC(W, H);
    Draw(direct);

    HDC replayed = gdi::CreateImageDC(W, H);
    const int live = gdi::Live().total();
    ReplayRecord(recorder, replayed);
    EXPECT_EQ(gdi::Live().total(), live);
    const std::vector<uint32_t> drawn = PixelsOf(direct);
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), 0u), static_cast<long>(drawn.size())) << "nothing was drawn";
    EXPECT_EQ(PixelsOf(replayed), drawn);
    // Again onto the same image, as each frame is painted over the one before: the state it carries
    // over (alignment, current position) is the state the redraw would have found.
    Draw(direct);
    ReplayRecord(recorder, replayed);
    EXPECT_EQ(PixelsOf(replayed), PixelsOf(direct));

    gdi::DeleteDC(replayed);
    gdi::DeleteDC(direct);
    gdi::DeleteDC(recorder);
}

}  // namespace
