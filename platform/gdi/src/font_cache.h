// Fonts resolved once per (face, height, width, weight, italic) and kept for the life of the process:
// a redraw creates the same fonts every time, and after the first time that costs a table lookup.
#pragma once

#include <windows.h>

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <climits>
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
    FontEntry() {
        for (int& a : advance) a = UNKNOWN;
    }
    int Height() const { return ascent + descent; }
    int Advance(const char* text, int length) const;
    // Glyph index (0 is the face's missing glyph) and whole-pixel advance of a byte read as Latin-1.
    // Looked up on a byte's first use, so a font costs only the characters that are drawn with it.
    uint32_t GlyphOf(unsigned char byte) const {
        if (advance[byte] == UNKNOWN) Learn(byte);
        return glyph[byte];
    }
    int AdvanceOf(unsigned char byte) const {
        const int known = advance[byte];
        return known != UNKNOWN ? known : Learn(byte);
    }

    FT_Face face = nullptr;       // where the glyphs come from (with scaled); never freed

private:
    // An advance not looked up yet. A glyph that really advances this far is looked up again at
    // every use, with the same answer.
    static constexpr int UNKNOWN = INT_MIN;
    int Learn(unsigned char byte) const;   // fills both tables for the byte; returns its advance
    mutable uint32_t glyph[256] = {};
    mutable int advance[256];
};

// The entry for a request, resolved on first use. Never null: a face that cannot be found or loaded
// gives an entry with default metrics that measures and draws nothing.
const FontEntry* FindFont(const FontRequest& request);

// The absolute path of the fonts.conf in use, or empty when fontconfig's own configuration was used.
std::string LoadedFontConfigPath();

}  // namespace gdi::detail
