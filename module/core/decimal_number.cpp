// Decimal numbers from typed values and events-file lines. The scanner decides what belongs to the
// number, and the module's own conversion turns exactly that text into the nearest double (ties to
// even), without strtod: its accepted forms (hexadecimal, "inf", "nan"), its locale's point and the
// rounding of some C runtimes are not ours.
#include "core/decimal_number.h"

#include <math.h>
#include <string.h>

namespace {

// The blanks of C's isspace in the "C" locale, whatever locale the host runs in.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An exponent's digits saturate far beyond any double's decimal range and any text's length (which
// moves the first significant digit), so a long one cannot overflow and a saturated one still tells
// the right side.
constexpr int64_t EXPONENT_LIMIT = 1000000000000;   // 10^12

// What the scanner found after the sign: the number's text [begin, end), and the decimal exponent of
// its first significant digit (only meaningful when it has one).
struct ScannedNumber {
    const char* begin;
    const char* end;
    bool anyDigit;
    bool nonZero;
    int64_t leadingExponent;
};

void ScanMantissa(const char*& p, ScannedNumber& number)
{
    // The decimal exponent of the digit at p: the first integer digit's is the integer digits' count - 1.
    const char* q = p;
    while (IsDigit(*q)) ++q;
    int64_t position = static_cast<int64_t>(q - p) - 1;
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
    int64_t exponent = 0;
    for (; IsDigit(*q); ++q) {
        if (exponent < EXPONENT_LIMIT) exponent = exponent * 10 + (*q - '0');
    }
    number.leadingExponent += negative ? -exponent : exponent;
    p = q;
}

// ---- the conversion ------------------------------------------------------------------------------
// A decimal number as digits: 0.d[0] d[1] ... d[count - 1] times 10^point, d[0] not 0 (count 0 for
// zero), and a flag for nonzero digits of the text beyond the ones kept. Shifting it by powers of two
// is exact, so scaling it into [2^52, 2^53) and rounding the integer part gives the nearest double.
// (The "simple decimal conversion".)

// Digits of the text kept: more than the 767 significant digits of any halfway point between two
// doubles, so a text with more is above a halfway point whenever its kept digits are on one.
constexpr int KEPT_DIGITS = 800;
// Room for the kept digits and for every digit the shifts add (a right shift by k bits adds up to k
// digits, and about 1100 bits of right shifts scale the largest doubles): no shift ever drops one.
constexpr int DIGIT_ROOM = 2048;
// The most bits one shift moves: the digit carry (up to 10 * 2^k) stays within 64 bits.
constexpr int MAX_SHIFT = 60;

struct DecimalDigits {
    int count;
    int point;
    bool truncated;
    uint8_t d[DIGIT_ROOM + 1];   // one spare place for a left shift that guessed one digit too many
};

void TrimZeros(DecimalDigits& a)
{
    while (a.count > 0 && a.d[a.count - 1] == 0) --a.count;
    if (a.count == 0) a.point = 0;
}

// Divides by 2^k, 1 <= k <= MAX_SHIFT.
void ShiftRight(DecimalDigits& a, int k)
{
    int r = 0, w = 0;
    uint64_t n = 0;
    // Enough leading digits to give the first digit of the quotient.
    for (; (n >> k) == 0; ++r) {
        if (r >= a.count) {
            if (n == 0) {
                a.count = 0;
                a.point = 0;
                return;
            }
            while ((n >> k) == 0) {
                n *= 10;
                ++r;
            }
            break;
        }
        n = n * 10 + a.d[r];
    }
    a.point -= r - 1;
    const uint64_t mask = (uint64_t(1) << k) - 1;
    for (; r < a.count; ++r) {
        const uint64_t digit = n >> k;
        n &= mask;
        a.d[w++] = static_cast<uint8_t>(digit);
        n = n * 10 + a.d[r];
    }
    while (n > 0) {
        const uint64_t digit = n >> k;
        n &= mask;
        if (w < DIGIT_ROOM) {
            a.d[w++] = static_cast<uint8_t>(digit);
        } else if (digit > 0) {
            a.truncated = true;
        }
        n *= 10;
    }
    a.count = w;
    TrimZeros(a);
}

// Multiplies by 2^k, 1 <= k <= MAX_SHIFT.
void ShiftLeft(DecimalDigits& a, int k)
{
    // 2^k has floor(k log10 2) + 1 digits; the product gains that many or one fewer.
    int grown = (k * 1233 >> 12) + 1;   // 1233 / 4096 is just below log10 2: the floor is exact for these k
    int r = a.count, w = a.count + grown;
    uint64_t n = 0;
    while (r > 0 || n > 0) {
        if (r > 0) n += static_cast<uint64_t>(a.d[--r]) << k;
        const uint64_t quotient = n / 10;
        const uint64_t rest = n - 10 * quotient;
        --w;
        if (w <= DIGIT_ROOM) {
            a.d[w] = static_cast<uint8_t>(rest);
        } else if (rest != 0) {
            a.truncated = true;
        }
        n = quotient;
    }
    // w is 0, or 1 when the product has one digit fewer than guessed; the digits written beyond the
    // spare place were dropped (and flagged) as they came.
    const int written = a.count + grown;
    const int present = written <= DIGIT_ROOM + 1 ? written : DIGIT_ROOM + 1;
    if (w == 1) {
        memmove(a.d, a.d + 1, static_cast<size_t>(present - 1));
        --grown;
    } else if (written > DIGIT_ROOM && a.d[DIGIT_ROOM] != 0) {
        a.truncated = true;   // the spare place's digit goes too
    }
    a.count = written - w;
    if (a.count > DIGIT_ROOM) a.count = DIGIT_ROOM;
    a.point += grown;
    TrimZeros(a);
}

// Multiplies by 2^k for any k.
void Shift(DecimalDigits& a, int k)
{
    if (a.count == 0) return;
    for (; k > MAX_SHIFT; k -= MAX_SHIFT) ShiftLeft(a, MAX_SHIFT);
    for (; k < -MAX_SHIFT; k += MAX_SHIFT) ShiftRight(a, MAX_SHIFT);
    if (k > 0) ShiftLeft(a, k);
    if (k < 0) ShiftRight(a, -k);
}

// Whether the integer part of a number below 2^64 is to be rounded up: the fraction is above one
// half, or exactly one half and the integer part odd.
bool RoundsUp(const DecimalDigits& a, int integerDigits)
{
    if (integerDigits < 0 || integerDigits >= a.count) return false;
    if (a.d[integerDigits] == 5 && integerDigits + 1 == a.count) {
        if (a.truncated) return true;   // a little above one half
        return integerDigits > 0 && a.d[integerDigits - 1] % 2 == 1;
    }
    return a.d[integerDigits] >= 5;
}

uint64_t RoundedInteger(const DecimalDigits& a)
{
    uint64_t n = 0;
    int i = 0;
    for (; i < a.point && i < a.count; ++i) n = n * 10 + a.d[i];
    for (; i < a.point; ++i) n *= 10;
    if (RoundsUp(a, a.point)) ++n;
    return n;
}

constexpr int MANTISSA_BITS = 52;
constexpr int EXPONENT_BIAS = -1023;   // the binary exponent is the field + this
constexpr uint64_t INFINITY_BITS = uint64_t(0x7FF) << MANTISSA_BITS;

// The bits of the nearest double of a digit string (positive); INFINITY_BITS when it is too large.
uint64_t NearestDoubleBits(DecimalDigits& a)
{
    if (a.count == 0) return 0;
    if (a.point > 310) return INFINITY_BITS;   // at least 10^310
    if (a.point < -330) return 0;              // below 10^-330: under half the smallest subnormal

    // Bits per shift for a point position of 0 to 8: the shift moves the point by at most that much.
    static const int SHIFT_FOR_POINT[9] = {1, 3, 6, 9, 13, 16, 19, 23, 26};
    int exponent = 0;
    while (a.point > 0) {   // down to [0.1, 1)
        const int n = a.point >= 9 ? 27 : SHIFT_FOR_POINT[a.point];
        Shift(a, -n);
        exponent += n;
    }
    while (a.point < 0 || (a.point == 0 && a.d[0] < 5)) {   // up to [0.5, 1)
        const int n = -a.point >= 9 ? 27 : SHIFT_FOR_POINT[-a.point];
        Shift(a, n);
        exponent -= n;
    }
    --exponent;   // [0.5, 1) is [1, 2) times 2^exponent

    // Below the smallest normal exponent: fewer mantissa bits (subnormal).
    if (exponent < EXPONENT_BIAS + 1) {
        const int n = EXPONENT_BIAS + 1 - exponent;
        Shift(a, -n);
        exponent += n;
    }
    if (exponent - EXPONENT_BIAS >= 0x7FF) return INFINITY_BITS;

    Shift(a, 1 + MANTISSA_BITS);
    uint64_t mantissa = RoundedInteger(a);
    if (mantissa == uint64_t(2) << MANTISSA_BITS) {   // rounding carried into a new bit
        mantissa >>= 1;
        ++exponent;
        if (exponent - EXPONENT_BIAS >= 0x7FF) return INFINITY_BITS;
    }
    if ((mantissa & (uint64_t(1) << MANTISSA_BITS)) == 0) exponent = EXPONENT_BIAS;   // subnormal
    const uint64_t field = static_cast<uint64_t>(exponent - EXPONENT_BIAS) & 0x7FF;
    return (mantissa & ((uint64_t(1) << MANTISSA_BITS) - 1)) | (field << MANTISSA_BITS);
}

// The scanned text's digits: the significant ones, the first KEPT_DIGITS of them.
void ReadDigits(const ScannedNumber& number, DecimalDigits& a)
{
    a.count = 0;
    a.point = 0;
    a.truncated = false;
    if (!number.nonZero) return;
    // The exponent of the first significant digit is far out of range when it is below the int range.
    if (number.leadingExponent > 100000) {
        a.point = 100000;
    } else if (number.leadingExponent < -100000) {
        a.point = -100000;
    } else {
        a.point = static_cast<int>(number.leadingExponent) + 1;
    }
    for (const char* p = number.begin; p != number.end && (IsDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') continue;
        const uint8_t digit = static_cast<uint8_t>(*p - '0');
        if (a.count == 0 && digit == 0) continue;   // leading zeros
        if (a.count < KEPT_DIGITS) {
            a.d[a.count++] = digit;
        } else if (digit != 0) {
            a.truncated = true;
        }
    }
    TrimZeros(a);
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

    DecimalDigits digits;
    ReadDigits(number, digits);
    uint64_t bits = NearestDoubleBits(digits);
    if (negative) bits |= uint64_t(1) << 63;
    double value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

int32_t TruncateToInt32(double value)
{
    if (!isfinite(value)) return INT32_MIN;
    const double whole = value < 0.0 ? -floor(-value) : floor(value);
    if (whole < static_cast<double>(INT32_MIN) || whole > static_cast<double>(INT32_MAX)) return INT32_MIN;
    return static_cast<int32_t>(whole);
}
