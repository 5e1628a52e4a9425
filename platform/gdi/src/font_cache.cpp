/*
 * Turns a font request into a shared FontEntry holding pixel metrics, a cairo scaled font and
 * glyph advances learnt per byte. FindFont searches the entries of the current configuration
 * generation; on a miss CreateEntry resolves the request to a file through fontconfig, loads it
 * with FreeType, works out the em sizes and builds the scaled font. Resolutions, loaded faces and
 * finished entries are cached separately, so a new size of a known face skips the match and the
 * file load. Entries are not freed here: those of an earlier generation stop matching, but
 * pointers to them stay valid.
 */
#include "font_cache.h"

#include "font_config.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace gdi::detail {
namespace {

constexpr int MAX_PIXELS = 32767;  // beyond this a request is cut, so the scale stays sane

struct LoadedFace {
    std::string file;
    int index = 0;
    FT_Face ft = nullptr;
    cairo_font_face_t* cairo = nullptr;
};

// What fontconfig picked for a face, weight and slant: the same for every size asked of them.
struct Resolution {
    FontRequest request;   // face, weight and italic; the size is not part of the match
    unsigned generation = 0;
    // A failed match is kept too, so the same request is not put to fontconfig again under that
    // configuration.
    bool found = false;
    std::string family, file;
    int index = 0;
};

// Held through pointers that are never destroyed: every font ever resolved stays reachable until
// exit, which also keeps the leak checker quiet.
struct Cache {
    FT_Library library = nullptr;
    std::vector<LoadedFace*> faces;
    std::vector<FontEntry*> fonts;
    std::vector<Resolution> resolutions;
    size_t lastHit = 0;
};

Cache& TheCache() {
    static Cache* cache = new Cache;
    return *cache;
}

// The face is compared without regard to case, so two spellings that agree in size, weight and
// slant share the entry made for the first.
bool SameRequest(const FontRequest& a, const FontRequest& b) {
    return a.height == b.height && a.width == b.width && a.weight == b.weight && a.italic == b.italic &&
           strcasecmp(a.face, b.face) == 0;
}

// The file fontconfig picks for the request under the project's configuration.
bool Match(const FontRequest& request, std::string* family, std::string* file, int* index) {
    FcConfig* config = ProjectFontConfig();
    FcPattern* pattern = FcPatternCreate();
    // An empty face adds no family, which leaves the choice to the configuration and fontconfig's
    // defaults.
    if (request.face[0] != '\0') FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.face));
    // Zero (FW_DONTCARE) and below mean normal weight. The result is on the OpenType scale, which
    // fontconfig does not use itself, hence the conversion: 700 becomes its bold, 200.
    int weight = request.weight <= 0 ? FW_NORMAL : std::min(request.weight, 1000);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // fontconfig needs both substitutions done before FcFontMatch; without them the
    // configuration's rules and the default values would not take part in the match.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    FcChar8* value = nullptr;
    bool found = FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch;
    // The string belongs to match, so it is copied before match is destroyed below.
    if (found) *file = reinterpret_cast<const char*>(value);
    if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) *family = reinterpret_cast<const char*>(value);
    if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
    FcPatternDestroy(match);
    return found;
}

// Match, asked of fontconfig once per face, weight and slant under a configuration. The face is
// compared exactly, as fontconfig's rules are free to tell its spellings apart.
bool Resolve(const FontRequest& request, std::string* family, std::string* file, int* index) {
    Cache& cache = TheCache();
    const unsigned generation = FontConfigGeneration();
    for (const Resolution& r : cache.resolutions) {
        if (r.generation != generation || r.request.weight != request.weight || r.request.italic != request.italic ||
            std::strcmp(r.request.face, request.face) != 0)
            continue;
        *family = r.family;
        *file = r.file;
        *index = r.index;
        return r.found;
    }
    // Those of an earlier configuration are never asked for again.
    cache.resolutions.erase(std::remove_if(cache.resolutions.begin(), cache.resolutions.end(),
                                           [generation](const Resolution& r) { return r.generation != generation; }),
                            cache.resolutions.end());
    Resolution r;
    r.request = request;
    r.generation = generation;
    r.found = Match(request, &r.family, &r.file, &r.index);
    cache.resolutions.push_back(r);
    *family = r.family;
    *file = r.file;
    *index = r.index;
    return r.found;
}

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

const cairo_user_data_key_t FT_FACE_KEY{};

// Loads a face once per file and index; the sizes made from it share the FT_Face and the cairo
// face. A failed load is not remembered, so a later call tries again.
LoadedFace* LoadFace(const std::string& file, int index) {
    Cache& cache = TheCache();
    for (LoadedFace* face : cache.faces)
        if (face->file == file && face->index == index) return face;
    if (cache.library == nullptr && FT_Init_FreeType(&cache.library) != 0) return nullptr;
    FT_Face ft = nullptr;
    if (FT_New_Face(cache.library, file.c_str(), index, &ft) != 0) return nullptr;
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // cairo does not take ownership of the FT_Face. Attaching it as user data makes DoneFace run
    // when cairo drops its last reference to the font face, not while a scaled font still uses it.
    if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(cairoFace, &FT_FACE_KEY, ft, DoneFace) != CAIRO_STATUS_SUCCESS) {
        // DoneFace was not attached on this path, so the FT_Face is released by hand, after the
        // cairo face that refers to it.
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(ft);
        return nullptr;
    }
    LoadedFace* face = new LoadedFace{file, index, ft, cairoFace};
    cache.faces.push_back(face);
    return face;
}

// Vertical extent and average width in font units, as GDI takes them (the OS/2 Windows metrics).
struct DesignMetrics {
    double ascent, descent, averageWidth, unitsPerEm;
};

DesignMetrics DesignMetricsOf(FT_Face ft) {
    DesignMetrics m{0, 0, 0, ft->units_per_EM > 0 ? double(ft->units_per_EM) : 1000.0};
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    // The sum must be above zero because SizeEntry divides by it; a table with both values zero
    // falls through to the next source.
    if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        m.ascent = os2->usWinAscent;
        m.descent = os2->usWinDescent;
    } else if (ft->ascender - ft->descender > 0) {
        m.ascent = ft->ascender;
        // FreeType gives the descender as negative below the baseline: ascender 800 and descender
        // -200 become 800 and 200.
        m.descent = -ft->descender;
    } else {
        m.ascent = 0.8 * m.unitsPerEm;
        m.descent = 0.2 * m.unitsPerEm;
    }
    if (os2 != nullptr && os2->xAvgCharWidth > 0) m.averageWidth = os2->xAvgCharWidth;
    else if (FT_Load_Char(ft, 'x', FT_LOAD_NO_SCALE) == 0 && ft->glyph->advance.x > 0) m.averageWidth = ft->glyph->advance.x;
    else m.averageWidth = 0.5 * m.unitsPerEm;
    return m;
}

// The lower bound is applied before abs, since abs of INT_MIN would overflow. -20 gives 20, 40000
// gives 32767 and INT_MIN gives 32767.
int Clamp(int value) { return std::min(std::abs(std::max(value, -MAX_PIXELS)), MAX_PIXELS); }

// Pixel metrics and the em size: a positive height is the cell (ascent + descent), a negative one
// the em; a positive width is the average character width.
void SizeEntry(FontEntry* entry, const DesignMetrics& m, double* emX, double* emY) {
    const FontRequest& request = entry->request;
    int height = request.height == 0 ? DEFAULT_CELL_HEIGHT : Clamp(request.height);
    // With ascent 900, descent 300 and 1000 units per em, height 24 gives an em of 24 * 1000 /
    // 1200 = 20 and an ascent of 18. Height -24 gives an em of 24, with ascent 22 and descent 7
    // after rounding.
    double em = request.height < 0 ? height : height * m.unitsPerEm / (m.ascent + m.descent);
    entry->ascent = int(std::lround(m.ascent * em / m.unitsPerEm));
    // For a cell height the descent is the remainder, so the two add up to the height asked for.
    // With equal design values and height 5, the ascent 2.5 rounds to 3 and the descent becomes 2;
    // rounding both would give 6.
    entry->descent = request.height < 0 ? int(std::lround(m.descent * em / m.unitsPerEm)) : height - entry->ascent;
    // A requested width stretches the em horizontally only: an em of 20 with a natural width of 10
    // and a requested width of 15 gives emX = 20 * 15 / 10 = 30.
    double naturalWidth = m.averageWidth * em / m.unitsPerEm;
    int width = Clamp(request.width);
    *emY = em;
    *emX = width > 0 && naturalWidth > 0 ? em * width / naturalWidth : em;
    entry->averageWidth = width > 0 ? width : std::max(1, int(std::lround(naturalWidth)));
}

cairo_scaled_font_t* ScaledFont(cairo_font_face_t* face, double emX, double emY) {
    cairo_matrix_t fontMatrix, identity;
    cairo_matrix_init_scale(&fontMatrix, emX, emY);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    // Hinted metrics make cairo round glyph advances to whole pixels, in keeping with the integer
    // positions GDI works in.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    // cairo returns an error object on failure, never null; it is destroyed here so that callers
    // need only test for null.
    if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS) return scaled;
    cairo_scaled_font_destroy(scaled);
    return nullptr;
}

FontEntry* CreateEntry(const FontRequest& request) {
    FontEntry* entry = new FontEntry;
    entry->request = request;
    entry->generation = FontConfigGeneration();
    int index = 0;
    LoadedFace* face = nullptr;
    if (Resolve(request, &entry->family, &entry->file, &index)) face = LoadFace(entry->file, index);
    // No usable file: the entry still gets plausible metrics from made-up design values, with
    // ascent and descent adding up to one em, but no scaled font. It is cached like the others, so
    // the load is not tried again for this request and generation.
    if (face == nullptr) {
        DesignMetrics fallback{800, 200, 500, 1000};
        double emX, emY;
        SizeEntry(entry, fallback, &emX, &emY);
        return entry;
    }
    double emX = 0, emY = 0;
    SizeEntry(entry, DesignMetricsOf(face->ft), &emX, &emY);
    entry->scaled = ScaledFont(face->cairo, emX, emY);
    // Set only along with the scaled font, as Learn needs both to measure a byte.
    if (entry->scaled != nullptr) entry->face = face->ft;
    return entry;
}

}  // namespace

// A font without a face measures and draws nothing: every byte is glyph 0 with no advance.
int FontEntry::Learn(unsigned char byte) const {
    // Zeros are stored first, so a font without a face leaves a complete result behind.
    glyph[byte] = 0;
    advance[byte] = 0;
    if (scaled != nullptr && face != nullptr) {
        // The byte is used directly as a character code: 0x41 finds the glyph of 'A'. A code the
        // face lacks gives glyph 0, whose own advance is then measured.
        glyph[byte] = FT_Get_Char_Index(face, FT_ULong(byte));
        cairo_glyph_t one{glyph[byte], 0, 0};
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(scaled, &one, 1, &extents);
        advance[byte] = int(std::lround(extents.x_advance));
    }
    return advance[byte];
}

// Saturates rather than overflows for absurd lengths.
int FontEntry::Advance(const char* text, int length) const {
    // The sum is wider than int and the loop stops once it reaches INT_MAX, so the last addition
    // cannot overflow it.
    long long total = 0;
    for (int i = 0; i < length && total < INT_MAX; ++i) total += AdvanceOf(static_cast<unsigned char>(text[i]));
    return total < INT_MAX ? int(total) : INT_MAX;
}

const FontEntry* FindFont(const FontRequest& request) {
    Cache& cache = TheCache();
    unsigned generation = FontConfigGeneration();
    // The entry found last is tried first, which spares the search when the same font is asked for
    // repeatedly. The bounds test covers the empty cache, where lastHit is 0.
    if (cache.lastHit < cache.fonts.size()) {
        FontEntry* last = cache.fonts[cache.lastHit];
        if (last->generation == generation && SameRequest(last->request, request)) return last;
    }
    for (size_t i = 0; i < cache.fonts.size(); ++i) {
        FontEntry* entry = cache.fonts[i];
        if (entry->generation != generation || !SameRequest(entry->request, request)) continue;
        cache.lastHit = i;
        return entry;
    }
    // The vector holds pointers, so its growth does not move entries already handed out.
    cache.fonts.push_back(CreateEntry(request));
    cache.lastHit = cache.fonts.size() - 1;
    return cache.fonts.back();
}

std::string LoadedFontConfigPath() { return FontConfigSource(); }

}  // namespace gdi::detail
