/*
 * Compares two equally sized page images pixel by pixel, either counting the differences or
 * painting them. Both entry points follow one path: SameSize refuses images that cannot be
 * compared, MaskOf turns the boxes into one flag per pixel, and a single loop sorts each pixel
 * into masked, differing or agreeing. The mask is asked first, so a masked pixel is not counted as
 * differing whatever its colours.
 */
#include "page_compare.h"

namespace page_compare {

namespace {

using page_files::Box;
using page_files::PageImage;

// A dimmed channel reaches at most 0x3F, so neither this blue of 0x40 nor the full red below can
// be mistaken for an agreeing pixel.
constexpr uint32_t MASKED_COLOUR = 0x000040;
constexpr uint32_t DIFFERING_COLOUR = 0xFF0000;

// One flag per pixel, set inside any box and its ink. Boxes are clipped in 64-bit arithmetic, so that
// no corner far outside the page overflows.
std::vector<bool> MaskOf(int width, int height, const std::vector<Box>& boxes)
{
    std::vector<bool> mask(static_cast<size_t>(width) * static_cast<size_t>(height), false);
    for (const Box& b : boxes) {
        if (b.width <= 0 || b.height <= 0) continue;
        const long long inkLeft = b.inkLeft > 0 ? b.inkLeft : 0;
        const long long inkRight = b.inkRight > 0 ? b.inkRight : 0;
        // With x 3, width 2 and ink 1 on both sides, x0 is 2 and x1 is 6, exclusive: columns 2 to
        // 5.
        const long long x0 = static_cast<long long>(b.x) - inkLeft, x1 = static_cast<long long>(b.x) + b.width + inkRight;
        const long long y0 = b.y, y1 = static_cast<long long>(b.y) + b.height;
        const long long left = x0 < 0 ? 0 : x0;
        const long long top = y0 < 0 ? 0 : y0;
        const long long right = x1 < width ? x1 : width;
        const long long bottom = y1 < height ? y1 : height;
        for (long long y = top; y < bottom; ++y)
            for (long long x = left; x < right; ++x) mask[static_cast<size_t>(y * width + x)] = true;
    }
    return mask;
}

// Also demands that both pixel vectors are full, which lets the callers index them by the mask's
// positions.
bool SameSize(const PageImage& a, const PageImage& b)
{
    const size_t count = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
    return a.width == b.width && a.height == b.height && a.width > 0 && a.height > 0 && a.pixels.size() == count &&
           b.pixels.size() == count;
}

// Quarters each channel: 0x808080 becomes 0x202020. The AND drops the two bits that the shift
// pushes into the next lower channel.
uint32_t Dimmed(uint32_t p) { return (p >> 2) & 0x3F3F3F; }

}  // namespace

Comparison Compare(const PageImage& a, const PageImage& b, const std::vector<Box>& boxes)
{
    Comparison result;
    if (!SameSize(a, b)) return result;
    const std::vector<bool> mask = MaskOf(a.width, a.height, boxes);
    result.differing = 0;
    for (size_t k = 0; k < mask.size(); ++k) {
        if (mask[k]) ++result.masked;
        else if ((a.pixels[k] & 0xFFFFFF) != (b.pixels[k] & 0xFFFFFF)) ++result.differing;
    }
    return result;
}

PageImage DifferenceImage(const PageImage& a, const PageImage& b, const std::vector<Box>& boxes)
{
    PageImage picture;
    if (!SameSize(a, b)) return picture;
    const std::vector<bool> mask = MaskOf(a.width, a.height, boxes);
    picture.width = a.width;
    picture.height = a.height;
    picture.pixels.resize(mask.size());
    for (size_t k = 0; k < mask.size(); ++k) {
        if (mask[k]) picture.pixels[k] = MASKED_COLOUR;
        else if ((a.pixels[k] & 0xFFFFFF) != (b.pixels[k] & 0xFFFFFF)) picture.pixels[k] = DIFFERING_COLOUR;
        else picture.pixels[k] = Dimmed(a.pixels[k]);
    }
    return picture;
}

}  // namespace page_compare
