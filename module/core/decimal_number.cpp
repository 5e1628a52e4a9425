// Decimal numbers from typed values and events-file lines. The scanner decides what belongs to the
// number; std::from_chars converts exactly that text (correctly rounded, no locale), so the accepted
// forms are ours and not strtod's (which also takes hexadecimal, "inf", "nan" and a locale's point).
#include "decimal_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// The blanks of C's isspace in the "C" locale, whatever locale the host runs in.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An exponent's digits saturate well beyond any double's decimal range, so a long one cannot overflow.
constexpr long EXPONENT_LIMIT = 100000;

// What the scanner found after the sign: the number's text [begin, end), and the decimal exponent of
// its first significant digit (only meaningful when it has one), which tells an overflow from an
// underflow when the conversion is out of range.
struct ScannedNumber {
    const char* begin;
    const char* end;
    bool anyDigit;
    bool nonZero;
    long leadingExponent;
};

void ScanMantissa(const char*& p, ScannedNumber& number)
{
    // The decimal exponent of the digit at p: the first integer digit's is the integer digits' count - 1.
    const char* q = p;
    while (IsDigit(*q)) ++q;
    long position = static_cast<long>(q - p) - 1;
    bool beforePoint = true;
    for (;; ++p) {
        if (IsDigit(*p)) {
            number.anyDigit = true;
            if (*p != '0' && !number.nonZero) {
                number.nonZero = true;
                number.leadingExponent = position;
            }
            --position;
        } else if (*p == '.' && beforePoint) {
            beforePoint = false;
        } else {
            return;
        }
    }
}

// An exponent counts only with at least one digit after 'e' and its optional sign.
void ScanExponent(const char*& p, ScannedNumber& number)
{
    if (*p != 'e' && *p != 'E') return;
    const char* q = p + 1;
    bool negative = false;
    if (*q == '+' || *q == '-') negative = (*q++ == '-');
    if (!IsDigit(*q)) return;
    long exponent = 0;
    for (; IsDigit(*q); ++q) {
        if (exponent < EXPONENT_LIMIT) exponent = exponent * 10 + (*q - '0');
    }
    number.leadingExponent += negative ? -exponent : exponent;
    p = q;
}

}  // namespace

double ParseDecimal(const char* text)
{
    if (text == nullptr) return 0.0;
    const char* p = text;
    while (IsBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');

    ScannedNumber number{p, p, false, false, 0};
    ScanMantissa(p, number);
    if (!number.anyDigit) return 0.0;
    ScanExponent(p, number);
    number.end = p;

    double value = 0.0;
    std::from_chars_result result = std::from_chars(number.begin, number.end, value);
    if (result.ec == std::errc::result_out_of_range) {
        value = number.leadingExponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

int32_t TruncateToInt32(double value)
{
    if (!std::isfinite(value)) return INT32_MIN;
    double whole = std::trunc(value);
    if (whole < static_cast<double>(INT32_MIN) || whole > static_cast<double>(INT32_MAX)) return INT32_MIN;
    return static_cast<int32_t>(whole);
}
