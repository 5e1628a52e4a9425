// The host paths' checks that hold on every platform: the names that Windows would take for a device
// or trim are refused everywhere, so a name finds the same file, or none, on each. Opening and mapping
// a path is each platform's own (host_file_posix.cpp, host_file_win32.cpp).
#include "host/host_file.h"

#include <string.h>

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// name is upper case; text (length characters) matches it in any letter case.
bool IsNamed(const char* text, size_t length, const char* name)
{
    if (strlen(name) != length) return false;
    for (size_t k = 0; k < length; ++k) {
        if (UpperAscii(text[k]) != name[k]) return false;
    }
    return true;
}

// Windows takes the part before the first dot, blanks at its end dropped, as the device's name:
// "con", "CON.txt", "Nul .wav.txt" and "com1.x" all name devices.
bool IsDeviceName(const char* component, size_t length)
{
    size_t base = 0;
    while (base < length && component[base] != '.') ++base;
    while (base > 0 && component[base - 1] == ' ') --base;
    static const char* const DEVICES[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : DEVICES) {
        if (IsNamed(component, base, device)) return true;
    }
    if (base < 4 || base > 5 || !(IsNamed(component, 3, "COM") || IsNamed(component, 3, "LPT"))) return false;
    // The digit 1 to 9; Windows also reads the superscripts 1, 2 and 3 as digits here, in the 8-bit
    // code page (B9, B2, B3) and so in UTF-8 (C2 B9, C2 B2, C2 B3).
    const unsigned char digit = static_cast<unsigned char>(component[base - 1]);
    const bool superscript = digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
    if (base == 4) return (digit >= '1' && digit <= '9') || superscript;
    return static_cast<unsigned char>(component[3]) == 0xC2 && superscript;
}

// Windows drops dots and blanks at the end of a name; "." and ".." mean the same there as here.
bool EndsInDotOrBlank(const char* component, size_t length)
{
    if (length == 1 && component[0] == '.') return false;
    if (length == 2 && component[0] == '.' && component[1] == '.') return false;
    const char last = component[length - 1];
    return last == '.' || last == ' ';
}

}  // namespace

bool IsOpenableHostPath(const char* hostPath)
{
    if (hostPath == nullptr) return false;
    const char* p = hostPath;
    if (IsHostPathSeparator(p[0]) && IsHostPathSeparator(p[1]) && (p[2] == '.' || p[2] == '?') &&
        (p[3] == '\0' || IsHostPathSeparator(p[3])))
        return false;
    while (*p != '\0') {
        while (IsHostPathSeparator(*p)) ++p;
        const char* component = p;
        while (*p != '\0' && !IsHostPathSeparator(*p)) ++p;
        const size_t length = static_cast<size_t>(p - component);
        if (length == 0) break;
        if (IsDeviceName(component, length) || EndsInDotOrBlank(component, length)) return false;
    }
    return true;
}
