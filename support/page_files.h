// The files one drawn page is handed over in, between the Windows program and the Linux comparison:
// its pixels as a binary PPM (P6, 8 bits per channel) and its text boxes as text, one box a line:
// "x y width height inkLeft inkRight text" (the text only for a person reading the file).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace page_files {

struct PageImage {
    int width = 0, height = 0;      // pixels
    std::vector<uint32_t> pixels;   // 0x00RRGGBB, row by row from the top
};

// Where one text was drawn: its origin, advance and font height, and how far its glyphs' ink reaches
// out of that box to the left and to the right.
struct Box {
    int x = 0, y = 0;               // the text's origin (top-left corner), pixels
    int width = 0, height = 0;      // advance and font height, pixels; no area masks nothing
    int inkLeft = 0, inkRight = 0;  // pixels of ink beyond the left and the right edge
    std::string text;
};

// Largest side a page file may have: the host's displays carry each side in 16 bits.
constexpr int MAX_SIDE = 0xFFFF;

bool WritePpm(const std::string& path, const PageImage& image, std::string* error);
// False with a message for anything but a whole P6 file with maximum value 255 and sides 1 to MAX_SIDE.
bool ReadPpm(const std::string& path, PageImage* image, std::string* error);

bool WriteBoxes(const std::string& path, const std::vector<Box>& boxes, std::string* error);
// False with "path:line: ..." for a line that does not start with six integers.
bool ReadBoxes(const std::string& path, std::vector<Box>* boxes, std::string* error);

}  // namespace page_files
