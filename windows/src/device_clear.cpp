// Clearing a memory device context over the real GDI: the whole selected bitmap, whatever the DC's
// current brush, pen or position, none of which it changes.
#include "gdi/gdi_device.h"

namespace gdi {

void Clear(HDC hdc, COLORREF colour)
{
    BITMAP bitmap = {};
    HGDIOBJ selected = GetCurrentObject(hdc, OBJ_BITMAP);
    if (!selected || GetObjectA(selected, sizeof bitmap, &bitmap) == 0) return;
    const RECT all = {0, 0, bitmap.bmWidth, bitmap.bmHeight};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &all, brush);
    DeleteObject(brush);
}

}  // namespace gdi
