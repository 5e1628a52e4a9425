// A line of a contact sheet's caption cut to the width of its thumbnail. Captions hold vessel names and
// frame labels of any length, so the cut looks only at the characters that can fit: its time grows
// with the text's length only as far as copying its start does.
#pragma once

#include <functional>
#include <string>

// The advance in pixels of one character (one UTF-8 sequence) in the caption's font.
using CharacterAdvance = std::function<double(const std::string& character)>;

// No character a caption shows is narrower than a pixel: more than width of them never fit.
constexpr double NARROWEST_CHARACTER = 1.0;   // pixels

// line as the terminal shows outside text (EscapeControls: valid UTF-8, controls escaped), whole when
// its advance is at most width; otherwise its longest start (one character at least) whose advance
// with a '~' after it is at most width, and the '~' that marks the cut. Measures at most
// width / NARROWEST_CHARACTER + 2 characters.
std::string FitCaptionLine(const std::string& line, double width, const CharacterAdvance& advance);
