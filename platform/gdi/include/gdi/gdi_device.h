// The GDI stand-in's own interface, for the host stand-in, the simulator and tests: device contexts
// over a cairo image surface or recording only, the record of calls, live-object counts, PNG output.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace gdi {

// One recorded GDI call, with its arguments as the module passed them.
struct Call {
    enum Op {
        SetTextAlign, MoveToEx, LineTo, SetBkMode, SetBkColor, SetTextColor, TextOutA,
        CreatePen, CreateSolidBrush, CreateFontA, SelectObject, DeleteObject,
        BeginPath, EndPath, FillPath,
    } op;
    HDC hdc = nullptr;        // null for the calls that take none (Create*, DeleteObject)
    int a = 0, b = 0, c = 0;  // integer arguments in order (x, y; style, width; height, width; mode...)
    COLORREF colour = 0;      // the colour argument of SetBkColor, SetTextColor, CreatePen, CreateSolidBrush
    HGDIOBJ object = nullptr; // the object of SelectObject / DeleteObject, or the one created
    std::string text;         // TextOutA's text (the length given), CreateFontA's face
    // State of the device context when a TextOutA was made: where it was drawn and how.
    POINT position{0, 0};     // the text's origin
    COLORREF textColour = 0;
    COLORREF bkColour = 0;
    int bkMode = 0;
    HFONT font = nullptr;     // the selected font
    int advance = 0;          // pixels the text advanced the current position
    // CreateFontA: all thirteen integer arguments in order, height to pitch and family.
    int fontArguments[13] = {};
};

// A recorded call as it lies in the record: what Call holds, with its text in place instead of copied
// (textLength characters, not terminated) and CreateFontA's thirteen integer arguments likewise (null
// for other calls). Valid until the record changes.
struct CallView {
    Call::Op op;
    HDC hdc;
    int a, b, c;
    COLORREF colour;
    HGDIOBJ object;
    const char* text;
    size_t textLength;
    POINT position;
    COLORREF textColour, bkColour;
    int bkMode;
    HFONT font;
    int advance;
    const int* fontArguments;
};

// A device context that draws into a width x height ARGB image (cleared to black).
HDC CreateImageDC(int width, int height);
// A device context that keeps state and the record of calls but draws nothing (text advances are still
// measured with the fonts).
HDC CreateRecordingDC(int width, int height);
void DeleteDC(HDC hdc);

// Recording: every GDI call made on hdc (and every object created or deleted while hdc records) is
// appended in order. Off by default on image DCs, on for recording DCs.
void SetRecording(HDC hdc, bool on);
const std::vector<Call>& Calls(HDC hdc);
// Hands each call of hdc's record, in order, to visit; nothing is copied.
void ForEachCall(HDC hdc, void (*visit)(const CallView& call, void* context), void* context);
// Empties the record; the calls it held are set aside until the next ClearCalls.
void ClearCalls(HDC hdc);
// Whether hdc recorded the same calls, argument for argument and text for text, since the last
// ClearCalls as before it (the record it set aside): a redraw that drew what the one before drew.
bool SameAsCleared(HDC hdc);

// Objects created and not yet deleted, process-wide: pens, brushes, fonts.
struct LiveObjects {
    int pens = 0;
    int brushes = 0;
    int fonts = 0;
    int total() const { return pens + brushes + fonts; }
};
LiveObjects Live();

// The objects currently selected into hdc.
HGDIOBJ SelectedPen(HDC hdc);
HGDIOBJ SelectedBrush(HDC hdc);
HGDIOBJ SelectedFont(HDC hdc);
POINT CurrentPosition(HDC hdc);
int BkMode(HDC hdc);
COLORREF TextColour(HDC hdc);
COLORREF BkColour(HDC hdc);

// Pixels of an image DC: 0x00RRGGBB per pixel, row by row (null for a recording DC). *stride is in
// pixels (it equals the width); the pointer stays valid until the next Pixels call on hdc.
const uint32_t* Pixels(HDC hdc, int* width, int* height, int* stride);
// Clears an image DC to a colour (COLORREF).
void Clear(HDC hdc, COLORREF colour);
// Writes an image DC as PNG; false with a message on failure.
bool WritePng(HDC hdc, const std::string& path, std::string* error);

// A font's metrics as the device context would use them.
struct FontMetrics {
    int height = 0;    // pixels, ascent + descent
    int ascent = 0;
    int averageWidth = 0;
};
FontMetrics MetricsOf(HFONT font);
// The face fontconfig resolved a font to (after the project's substitutions).
std::string ResolvedFace(HFONT font);
// The font file behind it (empty for an invalid handle).
std::string ResolvedFile(HFONT font);

// The project's fonts.conf, loaded by absolute path before the first font is created. Set by the
// host or the driver; defaults to the one the build installed beside the library.
void SetFontConfigFile(const std::string& absolutePath);

}  // namespace gdi
