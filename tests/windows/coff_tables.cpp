/*
 * Turns the text llvm-readobj prints for a Windows binary into import and export tables, and
 * compares lists of names. RunReadobj fetches the text through a shell, and Parse walks it line by
 * line, remembering only which kind of block it is in. Compare then sets names from such tables
 * against a list that ReadNameList has read. Nothing is kept between calls, so Parse works equally
 * on text from elsewhere.
 */
#include "coff_tables.h"

#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace coff_tables {

namespace {

std::string Trimmed(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t\r");
    // A line of blanks only has no first character to keep, and substr would throw if given npos
    // as its start.
    if (first == std::string::npos) return std::string();
    const size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// "Key: value" gives value when the line's key is key.
bool ValueOf(const std::string& text, const std::string& key, std::string* value)
{
    const std::string prefix = key + ":";
    // Searching backwards from position 0 can match only at the start of the line, so a key in the
    // middle of a line does not count. On false, value is left as it was.
    if (text.rfind(prefix, 0) != 0) return false;
    *value = Trimmed(text.substr(prefix.size()));
    return true;
}

// "Symbol: name (hint)" gives name; a name may hold blanks only where MSVC decoration never puts them.
std::string SymbolName(const std::string& value)
{
    // "lstrlenA (0)" gives "lstrlenA". The test for npos must come first: it keeps back() from
    // being called on an empty value.
    const size_t open = value.rfind(" (");
    return open != std::string::npos && value.back() == ')' ? value.substr(0, open) : value;
}

// A shell word in single quotes: the only character to take care of is the quote itself.
std::string Quoted(const std::string& word)
{
    std::string quoted = "'";
    // A quote closes the word, adds an escaped quote and opens the word again: it's becomes
    // 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

Tables Parse(const std::string& readobjText)
{
    Tables tables;
    std::istringstream lines(readobjText);
    std::string line;
    // Import and export blocks both have a "Name" line, so the block decides where the value goes.
    enum { NONE, IMPORT, EXPORT } block = NONE;
    while (std::getline(lines, line)) {
        const std::string text = Trimmed(line);
        std::string value;
        if (text == "Import {" || text == "DelayImport {") {
            block = IMPORT;
            // The library is added when its block opens, so back() has an element for the Name and
            // Symbol lines that follow.
            tables.imports.push_back({});
        } else if (text == "Export {") {
            block = EXPORT;
        } else if (text == "}") {
            block = NONE;
        } else if (block == NONE && ValueOf(text, "Format", &value)) {
            tables.format = value;
        } else if (block == IMPORT && ValueOf(text, "Name", &value)) {
            tables.imports.back().name = value;
        } else if (block == IMPORT && ValueOf(text, "Symbol", &value)) {
            tables.imports.back().symbols.push_back(SymbolName(value));
        } else if (block == EXPORT && ValueOf(text, "Name", &value) && !value.empty()) {
            tables.exports.push_back(value);
        }
    }
    return tables;
}

bool RunReadobj(const std::string& readobj, const std::string& file, std::string* text, std::string* error)
{
    const std::string command = Quoted(readobj) + " --coff-imports --coff-exports " + Quoted(file) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        if (error) *error = command + ": cannot run";
        return false;
    }
    std::string output;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = pclose(pipe);
    // popen succeeds once the shell starts, so a program that does not exist shows up here, as the
    // shell's exit status 127, and not as a null pipe.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) *error = command + " failed: " + output.substr(0, 400);
        return false;
    }
    *text = output;
    return true;
}

Difference Compare(std::vector<std::string> expected, std::vector<std::string> actual)
{
    // set_difference needs both ranges sorted. The lists are taken by value, so the caller's order
    // is not disturbed, and repeated names are counted, not merged.
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    Difference difference;
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                        std::back_inserter(difference.missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(),
                        std::back_inserter(difference.unexpected));
    return difference;
}

bool ReadNameList(const std::string& path, std::vector<std::string>* names, std::string* error)
{
    std::ifstream file(path);
    if (!file) {
        if (error) *error = path + ": does not open";
        return false;
    }
    // Cleared only once the file is open: after a failure the caller's list is unchanged.
    names->clear();
    std::string line;
    while (std::getline(file, line)) {
        const std::string name = Trimmed(line);
        if (!name.empty()) names->push_back(name);
    }
    return true;
}

}  // namespace coff_tables
