// The one conversion of typed values and events-file lines into numbers.
#pragma once

#include <stdint.h>

// Reads a decimal number: leading blanks, an optional sign, digits with an optional point, an optional
// exponent; stops at the first character that does not fit; text without a number gives 0. Not strtod:
// no hexadecimal, no "inf" or "nan", no locale. A magnitude too large for a double gives +-infinity, one
// too small gives +-0 (as strtod would).
double ParseDecimal(const char* text);

// A number cut toward zero to a 32-bit integer; INT32_MIN when it does not fit (or is not finite).
int32_t TruncateToInt32(double value);
