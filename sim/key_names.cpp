/*
 * Translates between names, button indexes, scan codes and typed characters by searching two small
 * tables. MODULE_KEYS serves the six module keys in both directions, while CHAR_CODES covers typed
 * characters only. Names are tried before numbers, and -1 reports that nothing matched.
 */
#include "key_names.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

const ModuleKey MODULE_KEYS[6] = {
    {"R/S", "S", 31, 0}, {"Nxt", "=", 13, 1}, {"Prv", "-", 12, 2},
    {"Set", "/", 53, 3}, {"Inp", "L", 38, 4}, {"Snd", "E", 18, 5},
};

namespace {

bool SameIgnoringCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Whole decimal text 0 to max, or -1.
int SmallNumber(const std::string& text, int max) {
    // Three digits at most keeps atoi well within range; "0031" is therefore refused, while "031"
    // gives 31.
    if (text.empty() || text.size() > 3) return -1;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    int v = std::atoi(text.c_str());
    return v <= max ? v : -1;
}

// Set-1 scan codes of the main block, row by row.
struct CharCode {
    char ch;
    int code;
};
// '+' shares code 13 with '=', being the same key with shift.
const CharCode CHAR_CODES[] = {
    {'1', 2},  {'2', 3},  {'3', 4},  {'4', 5},  {'5', 6},  {'6', 7},  {'7', 8},  {'8', 9},  {'9', 10},
    {'0', 11}, {'-', 12}, {'=', 13}, {'+', 13}, {'q', 16}, {'w', 17}, {'e', 18}, {'r', 19}, {'t', 20},
    {'y', 21}, {'u', 22}, {'i', 23}, {'o', 24}, {'p', 25}, {'a', 30}, {'s', 31}, {'d', 32}, {'f', 33},
    {'g', 34}, {'h', 35}, {'j', 36}, {'k', 37}, {'l', 38}, {'z', 44}, {'x', 45}, {'c', 46}, {'v', 47},
    {'b', 48}, {'n', 49}, {'m', 50}, {',', 51}, {'.', 52}, {'/', 53}, {' ', 57},
};

}  // namespace

// Digits are read as a scan code, not as the key bearing that digit: "2" gives 2, whereas
// ScanCodeOfChar('2') gives 3.
int KeyCodeFromName(const std::string& name) {
    for (const ModuleKey& k : MODULE_KEYS)
        if (SameIgnoringCase(name, k.label) || SameIgnoringCase(name, k.keyName)) return k.code;
    if (name == "+") return 13;
    return SmallNumber(name, 255);
}

// Only labels count here, not key names: "Nxt" gives 1, but "S" gives -1.
int ButtonFromName(const std::string& name) {
    for (const ModuleKey& k : MODULE_KEYS)
        if (SameIgnoringCase(name, k.label)) return k.button;
    return SmallNumber(name, 5);
}

std::string KeyLabel(int code) {
    for (const ModuleKey& k : MODULE_KEYS)
        if (k.code == code) return k.label;
    return "key " + std::to_string(code);
}

int ScanCodeOfChar(int ch) {
    // Checked first because tolower is undefined for most values outside the unsigned char range.
    if (ch < 0 || ch > 127) return -1;
    int lower = std::tolower(ch);
    for (const CharCode& c : CHAR_CODES)
        if (c.ch == lower) return c.code;
    return -1;
}
