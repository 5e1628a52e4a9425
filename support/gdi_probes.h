// Small drawings of the GDI calls the page makes, each on its own black canvas, in the arrangements the
// page hides (its panel edges lie under rules, its rule ends under labels): both platforms draw them
// with the same calls, so the GDI stand-in can be held against the real GDI call by call.
#pragma once

#include <windows.h>

#include <stddef.h>

namespace gdi_probes {

struct Probe {
    const char* name;
    int width, height;   // pixels
    void (*draw)(HDC hdc);
};

extern const Probe PROBES[];
extern const size_t PROBE_COUNT;

}  // namespace gdi_probes
