/*
 * Draws a page or a probe on an in-memory device context and gives back its pixels and text boxes.
 * Recording is switched on before drawing, because the boxes are rebuilt afterwards from the
 * recorded calls and not from the pixels. Both results are read while the device context still
 * exists, and it is deleted last. WritePng stands apart: it takes an image whose pixels lie row
 * after row without padding, as ImageOf fills it.
 */
#include "linux_pages.h"

#include "gdi/gdi_device.h"

#include <cairo.h>
#include <string.h>

#include <map>

namespace linux_pages {

namespace {

// A font's height, from a font made again with the arguments the record holds: the page deletes its
// clock fonts before it returns, and a deleted handle has no metrics.
int HeightOfFontMadeBy(const gdi::Call& made)
{
    const int* a = made.fontArguments;
    HFONT font = CreateFontA(a[0], a[1], a[2], a[3], a[4], DWORD(a[5]), DWORD(a[6]), DWORD(a[7]), DWORD(a[8]),
                             DWORD(a[9]), DWORD(a[10]), DWORD(a[11]), DWORD(a[12]), made.text.c_str());
    const int height = gdi::MetricsOf(font).height;
    DeleteObject(font);
    return height;
}

// Handles are reused once deleted, so each TextOutA takes the font that its handle named last.
std::vector<page_files::Box> BoxesOf(const std::vector<gdi::Call>& calls)
{
    std::map<HGDIOBJ, int> heights;
    std::vector<page_files::Box> boxes;
    for (const gdi::Call& call : calls) {
        // The calls must be walked in recorded order: when a deleted handle comes back for a new
        // font, the new height replaces the old one, and only later text gets it.
        if (call.op == gdi::Call::CreateFontA) heights[call.object] = HeightOfFontMadeBy(call);
        if (call.op != gdi::Call::TextOutA) continue;
        const auto font = heights.find(reinterpret_cast<HGDIOBJ>(call.font));
        // A font whose creation is not in the record, such as one made before the calls were
        // cleared, is measured through its handle instead.
        const int height = font != heights.end() ? font->second : gdi::MetricsOf(call.font).height;
        boxes.push_back({call.position.x, call.position.y, call.advance, height, 0, 0, call.text});
    }
    return boxes;
}

page_files::PageImage ImageOf(HDC hdc)
{
    page_files::PageImage image;
    int width = 0, height = 0, stride = 0;
    const uint32_t* pixels = gdi::Pixels(hdc, &width, &height, &stride);
    // Without pixels the image is returned as constructed, with none added.
    if (pixels == nullptr) return image;
    image.width = width;
    image.height = height;
    // The stride counts pixels here, not bytes, and any padding is dropped. In an image 80 wide,
    // the pixel at x 3, y 2 ends up at index 163. The mask clears the top byte, so only the 24
    // colour bits are compared.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.push_back(pixels[y * stride + x] & 0xFFFFFF);
    return image;
}

}  // namespace

bool DrawLinuxPage(const std::string& moduleFile, const page_states::PageState& state, page_states::PageSize size,
                   page_files::PageImage* image, std::vector<page_files::Box>* boxes, std::string* error)
{
    HDC hdc = gdi::CreateImageDC(static_cast<int>(size.width), static_cast<int>(size.height));
    gdi::SetRecording(hdc, true);
    page_states::DrawHooks hooks;
    hooks.beforeLastDraw = [hdc] { gdi::ClearCalls(hdc); };   // only the page's last redraw counts
    const bool drawn = page_states::DrawPage(moduleFile, state, size, hdc, hooks, error);
    // The outputs are written only after a successful draw; on failure the caller's image and
    // boxes stay as they were, and the device context is still deleted below.
    if (drawn) {
        *image = ImageOf(hdc);
        *boxes = BoxesOf(gdi::Calls(hdc));
    }
    gdi::DeleteDC(hdc);
    return drawn;
}

page_files::PageImage DrawLinuxProbe(const gdi_probes::Probe& probe, std::vector<page_files::Box>* boxes)
{
    HDC hdc = gdi::CreateImageDC(probe.width, probe.height);
    gdi::SetRecording(hdc, true);
    probe.draw(hdc);
    page_files::PageImage image = ImageOf(hdc);
    *boxes = BoxesOf(gdi::Calls(hdc));
    gdi::DeleteDC(hdc);
    return image;
}

bool WritePng(const page_files::PageImage& image, const std::string& path, std::string* error)
{
    // On failure cairo returns a surface in an error state, not null; its data pointer is then
    // null, which the check of data catches.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // This stride is in bytes and may be larger than four times the width, so the rows are copied
    // one by one.
    const int stride = cairo_image_surface_get_stride(surface);
    // The copy trusts width and height for its reads, so a pixel count that does not match them
    // skips it and is reported as an invalid size.
    const bool sized = data != nullptr && image.pixels.size() == size_t(image.width) * size_t(image.height);
    for (int y = 0; sized && y < image.height; ++y)
        memcpy(data + y * stride, &image.pixels[size_t(y) * image.width], size_t(image.width) * 4);
    // cairo has to be told that its memory was written directly, just as it was flushed before the
    // access.
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = sized ? cairo_surface_write_to_png(surface, path.c_str()) : CAIRO_STATUS_INVALID_SIZE;
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS && error) *error = path + ": " + cairo_status_to_string(status);
    return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace linux_pages
