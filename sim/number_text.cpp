#include "number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

bool ReadsBack(const char* text, double value) {
    double back = std::strtod(text, nullptr);
    return std::memcmp(&back, &value, sizeof value) == 0;
}

}  // namespace

std::string Shown(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

// A value that rounds to zero is written without its sign: a time computed a bit below 0 is 0 as shown.
std::string FixedText(double value, int digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    if (text[0] == '-' && std::strspn(text + 1, "0.") == std::strlen(text + 1)) return text + 1;
    return text;
}

// The fewest significant digits that read back, then written without an exponent where that stays
// short (10, 0.25, 359999.0000001) and with one beyond (1e+300, 5e-324).
std::string ShortestText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char text[400];
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        if (ReadsBack(text, value)) break;
    }
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    int exponent = std::atoi(std::strchr(text, 'e') + 1);
    if (exponent >= -5 && exponent < 17) {
        int decimals = digits - 1 - exponent;
        std::snprintf(text, sizeof text, "%.*f", decimals > 0 ? decimals : 0, value);
    }
    return text;
}
