// What an image DC hands out: its pixels, a clear, and PNG files.
#include "gdi_state.h"

namespace gdi {
using namespace detail;

// The returned pointer belongs to the DC: the next call on the same DC overwrites the buffer and
// may move it. On null the output parameters are left untouched.
const uint32_t* Pixels(HDC hdc, int* width, int* height, int* stride) {
    Dc* dc = ToDc(hdc);
    if (dc == nullptr || dc->surface == nullptr) return nullptr;
    // Finishes pending drawing, so the memory read below is up to date.
    cairo_surface_flush(dc->surface);
    const unsigned char* data = cairo_image_surface_get_data(dc->surface);
    int bytesPerRow = cairo_image_surface_get_stride(dc->surface);
    dc->pixelCopy.resize(size_t(dc->width) * size_t(dc->height));
    // cairo keeps alpha in the top byte; every pixel drawn here is opaque, so it is dropped.
    for (int y = 0; y < dc->height; ++y) {
        // Source rows step by cairo's stride in bytes, which may include padding; the copy's rows
        // are packed.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(bytesPerRow));
        uint32_t* out = dc->pixelCopy.data() + size_t(y) * size_t(dc->width);
        // 0xFF112233 becomes 0x00112233.
        for (int x = 0; x < dc->width; ++x) out[x] = row[x] & 0x00FFFFFFu;
    }
    if (width != nullptr) *width = dc->width;
    if (height != nullptr) *height = dc->height;
    // Counted in pixels, not bytes.
    if (stride != nullptr) *stride = dc->width;
    return dc->pixelCopy.data();
}

// Does nothing for an unknown handle or a recording-only DC, which has no surface to fill.
void Clear(HDC hdc, COLORREF colour) {
    Dc* dc = ToDc(hdc);
    if (dc == nullptr || dc->surface == nullptr) return;
    FillRect(dc, 0, 0, dc->width, dc->height, colour);
}

bool WritePng(HDC hdc, const std::string& path, std::string* error) {
    Dc* dc = ToDc(hdc);
    const char* problem = nullptr;
    if (dc == nullptr) problem = "not a device context";
    else if (dc->surface == nullptr) problem = "a recording device context has no image";
    // Still null only if there is a surface to write.
    if (problem == nullptr) {
        cairo_surface_flush(dc->surface);
        cairo_status_t status = cairo_surface_write_to_png(dc->surface, path.c_str());
        if (status == CAIRO_STATUS_SUCCESS) return true;
        problem = cairo_status_to_string(status);
    }
    // Reached only on failure, so success leaves the caller's string unchanged.
    if (error != nullptr) *error = path + ": " + problem;
    return false;
}

}  // namespace gdi
