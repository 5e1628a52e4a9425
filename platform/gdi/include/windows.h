// The subset of the Windows API that the module and the host stand-in use, with Windows' own names
// and signatures, so the same sources compile against the real windows.h. Implemented by the GDI
// stand-in (libs rider_gdi) over cairo, FreeType and fontconfig.
#pragma once

#include <stddef.h>
#include <stdint.h>

#define WINAPI

typedef uint32_t DWORD;
typedef int BOOL;
typedef unsigned int UINT;
// Fixed at 32 bits as on Windows; a plain long has 64 bits on 64-bit Linux and would change the
// layout of POINT.
typedef int32_t LONG;
typedef uint32_t COLORREF;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* HANDLE;
typedef void* HGDIOBJ;

// Gives each kind of handle its own pointer type, so passing an HPEN where an HBRUSH is expected
// does not compile. They all convert to HGDIOBJ, a void*, but the way back needs a cast in C++.
#define RIDER_DECLARE_HANDLE(name) \
    struct name##__ {              \
        int unused;                \
    };                             \
    typedef struct name##__* name

RIDER_DECLARE_HANDLE(HDC);
RIDER_DECLARE_HANDLE(HWND);   // a window: the host passes its render window to a module
RIDER_DECLARE_HANDLE(HPEN);
RIDER_DECLARE_HANDLE(HBRUSH);
RIDER_DECLARE_HANDLE(HFONT);
RIDER_DECLARE_HANDLE(HINSTANCE);

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

struct POINT {
    LONG x;
    LONG y;
};

// Red lies in the low byte: RGB(255, 128, 0) is 0x000080FF. Each argument is first cut to 8 bits,
// so 256 becomes 0.
#define RGB(r, g, b) \
    ((COLORREF)(((uint32_t)(uint8_t)(r)) | (((uint32_t)(uint8_t)(g)) << 8) | (((uint32_t)(uint8_t)(b)) << 16)))
#define GetRValue(c) ((uint8_t)((c) & 0xFF))
#define GetGValue(c) ((uint8_t)(((c) >> 8) & 0xFF))
#define GetBValue(c) ((uint8_t)(((c) >> 16) & 0xFF))

// Text alignment
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Contains the bit of TA_RIGHT, so a test for centring must compare both bits, not just look for a
// nonzero result.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// Background modes
#define TRANSPARENT 1
#define OPAQUE 2

// Pen styles
#define PS_SOLID 0
#define PS_NULL 5

// Stock objects
#define WHITE_BRUSH 0
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define BLACK_PEN 7
#define NULL_PEN 8

// Object types, for GetCurrentObject
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_FONT 6

// Font creation
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define OUT_DEVICE_PRECIS 5
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define DEFAULT_QUALITY 0
#define NONANTIALIASED_QUALITY 3
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define FF_DONTCARE 0
#define FF_MODERN 0x30

#define HGDI_ERROR ((HGDIOBJ)(intptr_t)-1)
// The top byte is set, which RGB leaves clear, so no colour made by RGB can equal it.
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR (0xFFFFFFFFL)

#ifdef __cplusplus
extern "C" {
#endif

UINT WINAPI SetTextAlign(HDC hdc, UINT align);
UINT WINAPI GetTextAlign(HDC hdc);
// Stores the old position through previous, which may be null when the caller does not need it.
BOOL WINAPI MoveToEx(HDC hdc, int x, int y, POINT* previous);
BOOL WINAPI LineTo(HDC hdc, int x, int y);
int WINAPI SetBkMode(HDC hdc, int mode);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR text, int length);
HPEN WINAPI CreatePen(int style, int width, COLORREF color);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
// A positive height asks for the cell (ascent plus descent), a negative one for the em; width 0
// keeps the font's natural proportions.
HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                         DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face);
// Returns the object that was selected before. Callers keep it and select it back before deleting
// their own, since an object should not be deleted while a device context holds it.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object);
BOOL WINAPI DeleteObject(HGDIOBJ object);
HGDIOBJ WINAPI GetStockObject(int object);
HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type);
BOOL WINAPI BeginPath(HDC hdc);
BOOL WINAPI EndPath(HDC hdc);
// Fills the path recorded between BeginPath and EndPath with the selected brush, and uses the path
// up.
BOOL WINAPI FillPath(HDC hdc);
int WINAPI lstrlenA(LPCSTR text);

#ifdef __cplusplus
}
#endif
