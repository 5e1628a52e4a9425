// The text of a saved vessel: written and read with fixed buffers only, whatever a hand-edited file
// holds. The reader takes nothing it cannot check.
#include "core/saved_run.h"

#include "core/decimal_number.h"
#include "core/pilot_actions.h"
#include "core/slot_tables.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

namespace {

const char HEX_DIGITS[] = "0123456789ABCDEF";

// A raw blank would end the token in NextToken, and DecodeName refuses a raw '='. Bytes from 0x80
// up are written as they are.
bool NeedsEscape(unsigned char c) { return c <= ' ' || c == 0x7F || c == '%' || c == ';' || c == '='; }

// Appends to out at *used; false when it does not fit (out stays terminated).
bool Append(char* out, size_t size, size_t* used, const char* text)
{
    const size_t length = strlen(text);
    // The 1 is for the terminator. The test comes before the copy, so a piece that does not fit
    // leaves the earlier text whole.
    if (*used + length + 1 > size) return false;
    memcpy(out + *used, text, length + 1);
    *used += length;
    return true;
}

bool AppendName(char* out, size_t size, size_t* used, const char* name)
{
    if (!Append(out, size, used, "name=")) return false;
    // Read as unsigned, since a byte from 0x80 up could otherwise be negative, pass for a control
    // character and give a negative index into HEX_DIGITS.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c != '\0'; ++c) {
        // The zeros end the piece both as one character and as three: a blank, 0x20, becomes "%20"
        // from its halves 2 and 0.
        char piece[4] = {static_cast<char>(*c), '\0', '\0', '\0'};
        if (NeedsEscape(*c)) {
            piece[0] = '%';
            piece[1] = HEX_DIGITS[*c >> 4];
            piece[2] = HEX_DIGITS[*c & 0xF];
        }
        if (!Append(out, size, used, piece)) return false;
    }
    return true;
}

// The fewest significant digits that read back to exactly value through the module's own conversion.
// The C library's point is the locale's; the text always has '.'.
void FormatNumber(double value, char* out, size_t size)
{
    // Whole seconds and percents as whole numbers ("10", not "1e+01").
    const bool whole = value == floor(value) && fabs(value) < 1e15;
    // 17 significant digits tell any two doubles apart, so the search need not go further. 12.5
    // fails with one digit and with two, and stops at three as "12.5".
    for (int digits = 1; digits <= 17; ++digits) {
        if (whole) snprintf(out, size, "%.0f", value);
        else snprintf(out, size, "%.*g", digits, value);
        for (char* c = out; *c != '\0'; ++c) {
            // This must come before the text is read back, because ParseDecimal knows only the
            // point and would stop at a comma.
            if (*c == ',') *c = '.';
        }
        if (ParseDecimal(out) == value) return;
    }
}

bool AppendField(char* out, size_t size, size_t* used, const char* key, const char* value)
{
    // The chain stops at the first piece that does not fit, so a failed field can leave its blank
    // or key in out; the callers pass the failure on.
    return Append(out, size, used, " ") && Append(out, size, used, key) && Append(out, size, used, "=") &&
           Append(out, size, used, value);
}

bool AppendNumber(char* out, size_t size, size_t* used, const char* key, double value)
{
    // The longest text "%.17g" gives for a double has 24 characters, sign and exponent included.
    char number[40];
    FormatNumber(value, number, sizeof number);
    return AppendField(out, size, used, key, number);
}

const char* StateName(int32_t state)
{
    switch (state) {
    case STATE_COUNTDOWN: return "countdown";
    case STATE_BURN: return "burn";
    // Any state other than a countdown or a burn is written as setup.
    default: return "setup";
    }
}

const char* GroupsName(const SavedRun& run)
{
    if (run.mainEnabled && run.hoverEnabled) return "main+hover";
    if (run.mainEnabled) return "main";
    if (run.hoverEnabled) return "hover";
    return "none";
}

// ---- reading ---------------------------------------------------------------------------------------

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A token of the text: [begin, end).
struct Token {
    const char* begin;
    const char* end;
};

// Leaves p just behind the token, so repeated calls walk the text; at the end of the text token
// keeps its old value.
bool NextToken(const char*& p, Token& token)
{
    while (IsBlank(*p)) ++p;
    if (*p == '\0') return false;
    token.begin = p;
    while (*p != '\0' && !IsBlank(*p)) ++p;
    token.end = p;
    return true;
}

bool Is(const Token& token, const char* text)
{
    const size_t length = strlen(text);
    // The lengths must agree first, so "main" does not match the start of "main+hover". A token
    // has no terminator of its own, which rules out strcmp.
    return static_cast<size_t>(token.end - token.begin) == length && memcmp(token.begin, text, length) == 0;
}

bool DecodeName(const Token& token, char* name, size_t nameSize)
{
    size_t used = 0;
    if (nameSize == 0) return false;
    for (const char* c = token.begin; c < token.end; ++c) {
        int byte = static_cast<unsigned char>(*c);
        if (*c == '%') {
            // The '%' and both digits must lie inside the token; a name ending in "%4" is refused,
            // not read past its end.
            if (token.end - c < 3) return false;
            const int high = HexValue(c[1]);
            const int low = HexValue(c[2]);
            // "%00" is refused because a zero byte would end the name early.
            if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
            byte = high * 16 + low;
            // Skips the two digits; the loop's own step then passes the last of the three
            // characters.
            c += 2;
        } else if (*c == '=') {
            return false;
        }
        // Keeps one byte free for the terminator: a name of nameSize - 1 bytes still fits.
        if (used + 1 >= nameSize) return false;
        name[used++] = static_cast<char>(byte);
    }
    name[used] = '\0';
    return true;
}

// A plain decimal number and nothing else: sign, digits, point, exponent.
bool ReadNumber(const Token& value, double minimum, double maximum, double& out)
{
    // 40 characters and the terminator fill text exactly.
    if (value.begin == value.end || value.end - value.begin > 40) return false;
    char text[41];
    size_t length = 0;
    for (const char* c = value.begin; c < value.end; ++c) {
        const bool fits = (*c >= '0' && *c <= '9') || *c == '.' || *c == '-' || *c == '+' || *c == 'e' || *c == 'E';
        // Letters other than the exponent's are turned away here, since ParseDecimal would just
        // stop at them and return what it had so far.
        if (!fits) return false;
        text[length++] = *c;
    }
    text[length] = '\0';
    const double number = ParseDecimal(text);
    // A text such as "1e999" passes the character test but converts to infinity, and is refused
    // here.
    if (!isfinite(number) || number < minimum || number > maximum) return false;
    // "-0" equals the minimum 0 and so gets this far; it is stored as plain 0.
    out = number == 0.0 ? 0.0 : number;
    return true;
}

// The fields a line must have, as bits.
enum : uint32_t {
    HAS_STATE = 1u << 0,
    HAS_COAST = 1u << 1,
    HAS_BURN = 1u << 2,
    HAS_MAIN = 1u << 3,
    HAS_HOVER = 1u << 4,
    HAS_GROUPS = 1u << 5,
    HAS_CLOCK = 1u << 6,
    HAS_CURSOR = 1u << 7,
    HAS_HIGHLIGHT = 1u << 8,
    HAS_NAME = 1u << 9,
    // Bits 0 to 9 together, 1023. A further required field needs the next bit and a larger shift
    // here; abort and index have no bit because a line may lack them.
    HAS_ALL = (1u << 10) - 1,
};

bool ReadState(const Token& v, SavedRun& run)
{
    if (Is(v, "setup")) run.state = STATE_SETUP;
    else if (Is(v, "countdown")) run.state = STATE_COUNTDOWN;
    else if (Is(v, "burn")) run.state = STATE_BURN;
    else return false;
    return true;
}

bool ReadGroups(const Token& v, SavedRun& run)
{
    // "main+hover" sets both flags, while "none" sets neither and is told from an unknown word by
    // the test below.
    const bool main = Is(v, "main") || Is(v, "main+hover");
    const bool hover = Is(v, "hover") || Is(v, "main+hover");
    if (!main && !hover && !Is(v, "none")) return false;
    run.mainEnabled = main ? 1 : 0;
    run.hoverEnabled = hover ? 1 : 0;
    return true;
}

bool ReadClock(const Token& v, SavedRun& run)
{
    if (!Is(v, "coast") && !Is(v, "burn")) return false;
    run.showBurn = Is(v, "burn") ? 1 : 0;
    return true;
}

bool ReadCursor(const Token& v, SavedRun& run)
{
    // Exactly one digit from 0 to 4; ReadHighlight and the panel use lines of that range.
    if (v.end - v.begin != 1 || *v.begin < '0' || *v.begin >= '0' + CURSOR_LINES) return false;
    run.cursor = *v.begin - '0';
    return true;
}

bool ReadHighlight(const Token& v, SavedRun& run)
{
    // The length is checked first, because the loop reads one character for each cursor line
    // without looking for the token's end.
    if (v.end - v.begin != CURSOR_LINES) return false;
    for (int line = 0; line < CURSOR_LINES; ++line) {
        const char c = v.begin[line];
        if (c != '0' && c != '1') return false;
        run.highlight[line] = c == '1' ? 1 : 0;
    }
    return true;
}

// One "key=value" field; an unknown key is skipped. False for a known key with a bad value.
bool ReadField(const Token& field, SavedRun& run, char* name, size_t nameSize, uint32_t& seen)
{
    // The search is held to the field, which is not terminated; without that it could find the '='
    // of a later field.
    const char* equals = static_cast<const char*>(memchr(field.begin, '=', static_cast<size_t>(field.end - field.begin)));
    // A word without '=' fails the whole line, unlike an unknown key, which is skipped.
    if (equals == nullptr) return false;
    const Token key = {field.begin, equals};
    const Token v = {equals + 1, field.end};
    struct NumberField {
        const char* key;
        uint32_t bit;
        double SavedRun::*member;
        double maximum;
    };
    static const NumberField NUMBERS[] = {
        {"coast", HAS_COAST, &SavedRun::coast, MAX_TIME_ENTRY},
        {"burn", HAS_BURN, &SavedRun::burn, MAX_TIME_ENTRY},
        {"main", HAS_MAIN, &SavedRun::mainThrust, MAX_THRUST_ENTRY},
        {"hover", HAS_HOVER, &SavedRun::hoverThrust, MAX_THRUST_ENTRY},
    };
    for (const NumberField& n : NUMBERS) {
        if (!Is(key, n.key)) continue;
        // The bit is set before the value is checked, which does no harm: a bad value makes
        // ReadSavedRun give up the line.
        seen |= n.bit;
        return ReadNumber(v, 0.0, n.maximum, run.*n.member);
    }
    if (Is(key, "abort")) {
        // The field's presence lights the lamp, even with a time of 0; a line without it leaves
        // the lamp dark.
        run.abortLit = 1;
        return ReadNumber(v, 0.0, ABORT_ANNUNCIATION_TIME, run.abortLeft);
    }
    if (Is(key, "name")) {
        seen |= HAS_NAME;
        return DecodeName(v, name, nameSize);
    }
    if (Is(key, "index")) {
        double index = 0.0;
        // The upper bound keeps the cast below within 32 bits, and the floor test refuses a
        // fraction such as 2.5.
        if (!ReadNumber(v, 1.0, 1e9, index) || index != floor(index)) return false;
        run.index = static_cast<int32_t>(index);
        return true;
    }
    struct WordField {
        const char* key;
        uint32_t bit;
        bool (*read)(const Token&, SavedRun&);
    };
    static const WordField WORDS[] = {
        {"state", HAS_STATE, ReadState},   {"groups", HAS_GROUPS, ReadGroups},
        {"clock", HAS_CLOCK, ReadClock},   {"cursor", HAS_CURSOR, ReadCursor},
        {"highlight", HAS_HIGHLIGHT, ReadHighlight},
    };
    for (const WordField& w : WORDS) {
        if (!Is(key, w.key)) continue;
        seen |= w.bit;
        return w.read(v, run);
    }
    return true;
}

}  // namespace

bool WriteSavedRun(const SavedRun& run, const char* name, char* out, size_t size)
{
    // Without a single byte there is no room even for the terminator.
    if (size == 0) return false;
    out[0] = '\0';
    size_t used = 0;
    char highlight[CURSOR_LINES + 1];
    for (int line = 0; line < CURSOR_LINES; ++line) highlight[line] = run.highlight[line] ? '1' : '0';
    highlight[CURSOR_LINES] = '\0';
    // One character is enough only because the cursor lies between 0 and 4.
    const char cursor[2] = {static_cast<char>('0' + run.cursor), '\0'};
    // The name goes first, and the chain ends at the first field that does not fit. On failure out
    // holds a cut but terminated text, so the result must be checked before it is used.
    bool fits = AppendName(out, size, &used, name) && AppendField(out, size, &used, "state", StateName(run.state)) &&
                AppendNumber(out, size, &used, "coast", run.coast) && AppendNumber(out, size, &used, "burn", run.burn) &&
                AppendNumber(out, size, &used, "main", run.mainThrust) &&
                AppendNumber(out, size, &used, "hover", run.hoverThrust) &&
                AppendField(out, size, &used, "groups", GroupsName(run)) &&
                AppendField(out, size, &used, "clock", run.showBurn ? "burn" : "coast") &&
                AppendField(out, size, &used, "cursor", cursor) && AppendField(out, size, &used, "highlight", highlight);
    if (fits && run.abortLit) fits = AppendNumber(out, size, &used, "abort", run.abortLeft);
    // The first vessel of a name is written without an index, and ReadSavedRun starts from 1 to
    // match.
    if (fits && run.index > 1) fits = AppendNumber(out, size, &used, "index", run.index);
    return fits;
}

bool ReadSavedRun(const char* text, char* name, size_t nameSize, SavedRun& run)
{
    if (text == nullptr || name == nullptr || nameSize == 0) return false;
    // Cleared so that a line without the abort field gives an unlit lamp and no time left, not
    // values from an earlier line.
    run = SavedRun{};
    run.index = 1;
    const char* p = text;
    Token token;
    uint32_t seen = 0;
    while (NextToken(p, token)) {
        if (!ReadField(token, run, name, nameSize, seen)) return false;
    }
    // The fields may come in any order, and of a repeated one the last value stays; a line lacking
    // any required field is refused as a whole.
    return seen == HAS_ALL;
}
