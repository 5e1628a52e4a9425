// The host library's module entry and its date helper.
#include "module_code.h"
#include "world.h"

#include <cctype>
#include <cstring>

namespace {

const char* const MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int MonthOf(const char* text) {
    for (int m = 0; m < 12; ++m)
        if (std::strncmp(text, MONTHS[m], 3) == 0) return m + 1;
    return 0;
}

// Reads between minDigits and maxDigits decimal digits; -1 when there are not enough.
int ReadNumber(const char*& p, int minDigits, int maxDigits) {
    int value = 0, digits = 0;
    while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + (*p++ - '0');
        ++digits;
    }
    return digits >= minDigits ? value : -1;
}

bool SkipBlanks(const char*& p) {
    const char* start = p;
    while (*p == ' ') ++p;
    return p != start;
}

int DaysIn(int month, int year) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

void InitLib(HINSTANCE hModule) {
    host::TheWorld().initLibHandle = hModule;
    host::AttachModule(hModule);
}

// "Mmm dd yyyy" (the compiler's date form, whose day may be blank-padded) as YYMMDD, the host's form:
// (year mod 100) * 10000 + month * 100 + day, so "Apr 25 2006" is 60425. 0 for anything else, also for
// a day the month does not have.
int Date2Int(char* date) {
    if (!date) return 0;
    const char* p = date;
    const int month = MonthOf(p);
    if (month == 0) return 0;
    p += 3;
    if (!SkipBlanks(p)) return 0;
    const int day = ReadNumber(p, 1, 2);
    if (day < 1 || !SkipBlanks(p)) return 0;
    const int year = ReadNumber(p, 4, 4);
    if (year < 1 || *p != '\0' || day > DaysIn(month, year)) return 0;
    return (year % 100) * 10000 + month * 100 + day;
}

namespace host {

HINSTANCE InitLibHandle() { return TheWorld().initLibHandle; }

}  // namespace host
