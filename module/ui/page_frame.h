// The fixed artwork under the page: grey background, four dark panels, green rules with a dark shadow.
#pragma once

#include <windows.h>

#include <stdint.h>

// Draws the frame for a display's cell size; the background and the title rules span 0 to mfdWidth.
// Every pen and brush it creates is deleted again, after the device context's own are selected back.
void DrawPageFrame(HDC hdc, DWORD cellW, DWORD cellH, uint32_t mfdWidth);
