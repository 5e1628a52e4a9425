// Two renderings of one page, compared pixel by pixel outside the boxes where text was drawn (text
// depends on the fonts each platform has installed, the rest of the page does not).
#pragma once

#include "page_files.h"

#include <vector>

namespace page_compare {

struct Comparison {
    long differing = -1;   // pixels whose RGB differs outside every box; -1 when the sizes differ
    long masked = 0;       // pixels inside at least one box, not compared
};

// Each box covers x - inkLeft to x + width + inkRight - 1 and y to y + height - 1, clipped to the page;
// a box without width or height covers nothing, whatever its ink.
Comparison Compare(const page_files::PageImage& a, const page_files::PageImage& b,
                   const std::vector<page_files::Box>& boxes);

// A picture of the comparison for a person: agreeing pixels dimmed, masked ones dark blue, differing
// ones red. Empty when the sizes differ.
page_files::PageImage DifferenceImage(const page_files::PageImage& a, const page_files::PageImage& b,
                                      const std::vector<page_files::Box>& boxes);

}  // namespace page_compare
