// ParseDecimal over arbitrary text: never NaN, and the same value as strtod of the accepted prefix
// whenever that prefix is plain decimal (which is all the conversion accepts). TruncateToInt32 gives
// the whole part or INT32_MIN.
#include "core/decimal_number.h"
#include "reference_model.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

[[noreturn]] void Fault(const char* what, const std::string& text, double got, double want)
{
    fprintf(stderr, "ParseDecimal(\"%s\"): %s: got %.17g, want %.17g\n", text.c_str(), what, got, want);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);   // terminated, may hold NULs
    const double value = ParseDecimal(text.c_str());
    if (isnan(value)) Fault("NaN", text, value, 0.0);
    // The reference model converts exactly the accepted prefix with strtod ("C" locale).
    const double expected = model::Decimal(text.c_str());
    if (!(value == expected) || (value == 0.0 && signbit(value) != signbit(expected))) {
        Fault("differs from strtod of the accepted prefix", text, value, expected);
    }
    const int32_t whole = TruncateToInt32(value);
    if (whole != INT32_MIN && static_cast<double>(whole) != trunc(value)) Fault("TruncateToInt32 is not the whole part", text, whole, trunc(value));
    if (whole == INT32_MIN && isfinite(value) && trunc(value) > -2147483649.0 && trunc(value) < 2147483648.0 &&
        trunc(value) != -2147483648.0) {
        Fault("TruncateToInt32 gave INT32_MIN for a number that fits", text, whole, trunc(value));
    }
    return 0;
}
