/*
 * Answers queries about a font handle from the resolved entry its object points at; a handle that
 * is not a live font yields default metrics or an empty string, not an error.
 */
#include "font_cache.h"
#include "gdi_state.h"

namespace gdi {
namespace {

const detail::FontEntry* EntryOf(HFONT font) {
    detail::GdiObject* object = detail::ToObject(font);
    return object != nullptr && object->kind == detail::Kind::Font ? object->font : nullptr;
}

}  // namespace

FontMetrics MetricsOf(HFONT font) {
    FontMetrics metrics;
    if (const detail::FontEntry* entry = EntryOf(font)) {
        // Ascent plus descent: 12 and 4 give 16.
        metrics.height = entry->Height();
        metrics.ascent = entry->ascent;
        metrics.averageWidth = entry->averageWidth;
    }
    return metrics;
}

std::string ResolvedFace(HFONT font) {
    const detail::FontEntry* entry = EntryOf(font);
    return entry ? entry->family : std::string();
}

std::string ResolvedFile(HFONT font) {
    const detail::FontEntry* entry = EntryOf(font);
    return entry ? entry->file : std::string();
}

}  // namespace gdi
