/*
 * Turns names into key codes and button numbers, and codes back into labels. MODULE_KEYS is the
 * shared table: a name is looked up there first and then read as a decimal number, with -1 when
 * neither fits. Typed characters go through CHAR_CODES, which covers more keys than the module's
 * six.
 */
#include "key_names.h"

#include "text_case.h"

#include "ui/controls.h"

#include <cctype>
#include <cstdlib>

const ModuleKey MODULE_KEYS[6] = {
    {"R/S", "S", KEY_RUN_STOP, 0},    {"Nxt", "=", KEY_NEXT_LINE, 1},   {"Prv", "-", KEY_PREVIOUS_LINE, 2},
    {"Set", "/", KEY_SELECT, 3},      {"Inp", "L", KEY_INPUT_VALUE, 4}, {"Snd", "E", KEY_SOUND_EVENTS, 5},
};

namespace {

// Whole decimal text 0 to max, or -1.
int SmallNumber(const std::string& text, int max) {
    // Three digits at most keep atoi from overflowing. With max 255, "007" gives 7 and "256" gives
    // -1.
    if (text.empty() || text.size() > 3) return -1;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    int v = std::atoi(text.c_str());
    return v <= max ? v : -1;
}

// Set-1 scan codes of the main block, row by row: by the host's names where its header names the key.
struct CharCode {
    char ch;
    int code;
};
const CharCode CHAR_CODES[] = {
    {'1', 2},  {'2', 3},  {'3', 4},  {'4', 5},  {'5', 6},  {'6', 7},  {'7', 8},  {'8', 9},  {'9', 10},
    {'0', 11}, {'-', OAPI_KEY_MINUS}, {'=', OAPI_KEY_EQUALS}, {'+', OAPI_KEY_EQUALS},
    {'q', 16}, {'w', 17}, {'e', OAPI_KEY_E}, {'r', 19}, {'t', OAPI_KEY_T},
    {'y', 21}, {'u', 22}, {'i', 23}, {'o', 24}, {'p', 25},
    {'a', 30}, {'s', OAPI_KEY_S}, {'d', 32}, {'f', 33}, {'g', 34}, {'h', 35}, {'j', 36}, {'k', 37}, {'l', OAPI_KEY_L},
    {'z', 44}, {'x', 45}, {'c', 46}, {'v', 47}, {'b', 48}, {'n', 49}, {'m', 50}, {',', 51}, {'.', 52},
    {'/', OAPI_KEY_SLASH}, {' ', 57},
};

}  // namespace

int KeyCodeFromName(const std::string& name) {
    for (const ModuleKey& k : MODULE_KEYS)
        if (SameIgnoringCase(name, k.label) || SameIgnoringCase(name, k.keyName)) return k.code;
    if (name == "+") return KEY_NEXT_LINE;   // the key's other sign
    return SmallNumber(name, 255);
}

int ButtonFromName(const std::string& name) {
    // Key names do not count here: "S" names a key, but as a button it gives -1.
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
    if (ch < 0 || ch > 127) return -1;
    // Capitals share the small letter's code: 'A' and 'a' both give 30, and whether Shift was held
    // is lost.
    int lower = std::tolower(ch);
    for (const CharCode& c : CHAR_CODES)
        if (c.ch == lower) return c.code;
    return -1;
}
