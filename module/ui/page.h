// The display page's constants.
#pragma once

extern const char PAGE_TITLE[];           // "Rider MFD V1.00"
extern const char CLOCK_FONT_FACE[];      // "Digital dream Fat", an outside font; GDI substitutes it
extern const char FUEL_USE_UNKNOWN[];     // shown for a fuel use that cannot be known
