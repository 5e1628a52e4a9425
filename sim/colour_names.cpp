/*
 * Turns a colour value into text by searching a fixed table for an exact match, with a hexadecimal
 * form when nothing matches.
 */
#include "colour_names.h"

#include <cstdio>

namespace {
struct Named {
    COLORREF colour;
    const char* name;
};
const Named NAMES[] = {
    {page_colour::WHITE, "white"},
    {page_colour::BLACK, "black"},
    {page_colour::LAMP_OFF_GREY, "lamp-off grey"},
    {page_colour::CURSOR_GREY, "cursor grey"},
    {page_colour::SETUP_GREEN, "setup green"},
    {page_colour::RED, "red"},
    {page_colour::SELECTION_BLUE, "selection blue"},
    {page_colour::FIGURE_GREEN, "figure green"},
    {page_colour::ABORT_YELLOW, "abort yellow"},
    {page_colour::IGNITION_ORANGE, "ignition orange"},
    {page_colour::SEGMENT_GREY, "segment grey"},
    {page_colour::DIM_RED, "dim red"},
};
}  // namespace

std::string ColourName(COLORREF colour) {
    for (const Named& n : NAMES)
        if (n.colour == colour) return n.name;
    char buf[16];
    // A COLORREF holds red in its lowest byte, so the channels are taken out singly to print red
    // first: RGB(255, 128, 0) gives "#ff8000".
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return buf;
}
