// Helpers for the GDI stand-in's tests: a DC that deletes itself, and the pixels of one colour.
#pragma once

#include <gdi/gdi_device.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace gdi::testing {

// An image or recording DC for the length of a test.
class ScopedDc {
public:
    static ScopedDc Image(int width, int height) { return ScopedDc(CreateImageDC(width, height)); }
    static ScopedDc Recording(int width, int height) { return ScopedDc(CreateRecordingDC(width, height)); }
    ScopedDc(ScopedDc&& other) noexcept : hdc_(other.hdc_) { other.hdc_ = nullptr; }
    ScopedDc(const ScopedDc&) = delete;
    ScopedDc& operator=(const ScopedDc&) = delete;
    ~ScopedDc() {
        if (hdc_ != nullptr) DeleteDC(hdc_);
    }
    operator HDC() const { return hdc_; }

private:
    explicit ScopedDc(HDC hdc) : hdc_(hdc) {}
    HDC hdc_;
};

// 0x00RRGGBB as Pixels gives it, from a COLORREF (red in the low byte).
inline uint32_t PixelOf(COLORREF colour) {
    return (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

inline uint32_t PixelAt(HDC hdc, int x, int y) {
    int width = 0, height = 0, stride = 0;
    const uint32_t* pixels = Pixels(hdc, &width, &height, &stride);
    return pixels[y * stride + x];
}

// Where the pixels of one colour lie: their bounding box and how many there are.
struct Coverage {
    int count = 0;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    // True when the pixels fill the box x0..x1, y0..y1 (inclusive) and nothing else.
    bool IsExactly(int x0, int y0, int x1, int y1) const {
        return count == (x1 - x0 + 1) * (y1 - y0 + 1) && minX == x0 && minY == y0 && maxX == x1 && maxY == y1;
    }
};

inline Coverage CoverageOf(HDC hdc, COLORREF colour) {
    int width = 0, height = 0, stride = 0;
    const uint32_t* pixels = Pixels(hdc, &width, &height, &stride);
    Coverage c;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (pixels[y * stride + x] != PixelOf(colour)) continue;
            ++c.count;
            c.minX = std::min(c.minX, x);
            c.maxX = std::max(c.maxX, x);
            c.minY = std::min(c.minY, y);
            c.maxY = std::max(c.maxY, y);
        }
    return c;
}

inline std::string Describe(const Coverage& c) {
    return "count " + std::to_string(c.count) + ", x " + std::to_string(c.minX) + ".." + std::to_string(c.maxX) +
           ", y " + std::to_string(c.minY) + ".." + std::to_string(c.maxY);
}

// A font of the given face with all other arguments at their defaults.
inline HFONT MakeFont(int height, int width, const char* face, int weight = 0) {
    return CreateFontA(height, width, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, face);
}

}  // namespace gdi::testing
