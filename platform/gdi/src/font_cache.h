// Fonts resolved once per (face, height, width, weight, italic) and kept for the life of the process:
// a redraw creates the same fonts every time, and after the first time that costs a table lookup.
#pragma once

#include <windows.h>

#include <cairo.h>

#include <cstdint>
#include <string>

namespace gdi::detail {

constexpr int FACE_NAME_CHARS = 31;     // GDI's face name holds 32 bytes with the terminating zero
constexpr int DEFAULT_CELL_HEIGHT = 16; // pixels, for a requested height of 0

// What CreateFontA asks for, with the face cut to GDI's length.
struct FontRequest {
    char face[FACE_NAME_CHARS + 1] = {};
    int height = 0;   // > 0 cell height, < 0 character height, 0 default
    int width = 0;    // > 0 average character width, 0 the face's own aspect
    int weight = 0;   // 0 means normal
    bool italic = false;
};

struct FontEntry {
    FontRequest request;
    unsigned generation = 0;      // the font configuration it was resolved under
    std::string family;           // what fontconfig resolved the face to
    std::string file;
    cairo_scaled_font_t* scaled = nullptr;  // null when no face could be loaded
    int ascent = 0;               // pixels
    int descent = 0;              // pixels
    int averageWidth = 0;         // pixels
    uint32_t glyph[256] = {};     // glyph index per byte (Latin-1); 0 is the face's missing glyph
    int advance[256] = {};        // whole pixels per byte
    int Height() const { return ascent + descent; }
    int Advance(const char* text, int length) const;
};

// The entry for a request, resolved on first use. Never null: a face that cannot be found or loaded
// gives an entry with default metrics that measures and draws nothing.
const FontEntry* FindFont(const FontRequest& request);

// The absolute path of the fonts.conf in use, or empty when fontconfig's own configuration was used.
std::string LoadedFontConfigPath();

}  // namespace gdi::detail
