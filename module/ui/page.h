// The display page's constants.
#pragma once

extern const char PAGE_TITLE[];           // the page's title line
extern const char CLOCK_FONT_FACE[];      // the clock's face, an outside font; GDI substitutes it when missing
extern const char FUEL_USE_UNKNOWN[];     // shown for a fuel use that cannot be known
