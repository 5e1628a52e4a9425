/*
 * Finds a vessel's burn time in the module's own block of a scenario text. ModuleBurnTime works
 * out which of the same-named vessels is meant, takes a quicksave from the host and hands the text
 * to BurnTimeInSave, which scans it line by line and matches decoded name and index together. A
 * block without that vessel gives 0, a text without the block gives -1.
 */
#include "module_save.h"

#include <cstdlib>
#include <sstream>

namespace {

std::string Trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    // Both positions are inclusive, hence the + 1: "  END\r" has first 2 and last 4, so 3
    // characters stay. Dropping '\r' lets text with CRLF line ends match "END".
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The module writes a name's blanks, control characters, '%', ';' and '=' as %XX.
std::string Unescaped(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // A '%' without two hex digits after it is kept as it stands. "A%20B" gives 2 * 16 + 0 =
        // 32, a blank. Decoded characters are not scanned again: "%2541" becomes "%41".
        if (name[i] == '%' && i + 2 < name.size() && HexValue(name[i + 1]) >= 0 && HexValue(name[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(name[i + 1]) * 16 + HexValue(name[i + 2]));
            i += 2;
        } else {
            out += name[i];
        }
    }
    return out;
}

}  // namespace

// A VESSEL line of the module's block: "VESSEL name=<escaped> state=... coast=... burn=... [index=N]",
// index (from 1) telling which of the listed vessels of that name it is, 1 when it is not written.
double BurnTimeInSave(const std::string& saved, const std::string& module, const std::string& name, int index) {
    std::istringstream lines(saved);
    std::string line;
    bool inBlock = false, found = false;
    while (std::getline(lines, line)) {
        line = Trimmed(line);
        if (!inBlock) {
            inBlock = line == "BEGIN_" + module;
            found = found || inBlock;
            continue;
        }
        if (line == "END") break;
        if (line.compare(0, 7, "VESSEL ") != 0) continue;
        std::istringstream fields(line.substr(7));
        std::string field, named;
        bool hasName = false;
        long listed = 1;
        double burn = 0.0;
        while (fields >> field) {
            if (field.compare(0, 5, "name=") == 0) {
                named = Unescaped(field.substr(5));
                hasName = true;
            } else if (field.compare(0, 6, "index=") == 0) {
                listed = std::strtol(field.c_str() + 6, nullptr, 10);
            } else if (field.compare(0, 5, "burn=") == 0) {
                burn = std::strtod(field.c_str() + 5, nullptr);
            }
        }
        // Compared after the whole line is read, so the fields may come in any order.
        if (hasName && named == name && listed == index) return burn;
    }
    return found ? 0.0 : -1.0;
}

double ModuleBurnTime(host::Module* module, host::Vessel* vessel) {
    if (!module || !vessel) return -1.0;
    const std::string name = host::NameOf(vessel);
    int index = 1;   // which of the listed vessels of its name
    // Counts the same-named vessels ahead of this one: in a list A, B, A the last gets index 2.
    for (int i = 0; i < host::VesselCount() && host::VesselAt(i) != vessel; ++i)
        if (name == host::NameOf(host::VesselAt(i))) ++index;
    return BurnTimeInSave(host::QuickSave(), host::ModuleName(module), name, index);
}
