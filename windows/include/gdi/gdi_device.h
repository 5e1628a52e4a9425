// The one call of the GDI stand-in's own interface that the host stand-in makes, for the Windows build,
// where the real GDI draws: clearing a memory device context before a redraw.
#pragma once

#include <windows.h>

namespace gdi {

// Fills the bitmap selected into hdc with a colour (COLORREF).
void Clear(HDC hdc, COLORREF colour);

}  // namespace gdi
