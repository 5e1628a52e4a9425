#include "caption_fit.h"

#include "text_escape.h"

#include <algorithm>
#include <vector>

std::string FitCaptionLine(const std::string& line, double width, const CharacterAdvance& advance) {
    const size_t most = static_cast<size_t>(std::max(0.0, width) / NARROWEST_CHARACTER) + 1;
    // A character is at most 4 bytes: this start holds the first `most` characters whole, and the
    // escaper keeps them whole.
    const size_t bytes = 4 * most + 4;
    const bool longer = line.size() > bytes;
    const std::string shown = EscapeControls(longer ? line.substr(0, bytes) : line);
    std::vector<size_t> ends;   // byte after each character measured
    std::vector<double> widths; // advance up to and with it
    double total = 0.0;
    for (size_t i = 0; i < shown.size() && ends.size() <= most;) {
        const size_t length = std::max<size_t>(1, Utf8SequenceLength(shown, i));
        total += advance(shown.substr(i, length));
        i += length;
        ends.push_back(i);
        widths.push_back(total);
    }
    const bool all = !longer && (ends.empty() || ends.back() == shown.size());
    if (all && total <= width) return shown;
    const double tilde = advance("~");
    size_t keep = 1;
    while (keep < ends.size() && widths[keep] + tilde <= width) ++keep;
    if (ends.empty()) return "~";
    return shown.substr(0, ends[keep - 1]) + "~";
}
