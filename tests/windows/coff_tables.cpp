/*
 * Turns the text llvm-readobj prints for a binary into tables, and compares lists of names.
 * RunReadobj supplies the text and Parse walks it line by line, remembering which block it is in;
 * the bytes of a string table's hex dump are collected until the dump closes and then decoded by
 * StringBlock. Compare and ReadNameList work apart from the parser, on plain lists of names. The
 * functions share no state, and those that can fail return false and fill the error text if the
 * caller gave one.
 */
#include "coff_tables.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace coff_tables {

namespace {

// Strips the carriage return too, since getline leaves it at the end of a line written with CR LF.
// A line of blanks gives an empty string.
std::string Trimmed(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    const size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// "Key: value" gives value when the line's key is key.
bool ValueOf(const std::string& text, const std::string& key, std::string* value)
{
    // The colon is part of the prefix, so a longer key that merely begins with this one does not
    // match. Value is left untouched when the result is false.
    const std::string prefix = key + ":";
    if (text.rfind(prefix, 0) != 0) return false;
    *value = Trimmed(text.substr(prefix.size()));
    return true;
}

// "Symbol: name (hint)" gives name; a name may hold blanks only where MSVC decoration never puts them.
std::string SymbolName(const std::string& value)
{
    // Searching from the end takes off the last bracket only: "lstrlenA (0)" gives "lstrlenA". A
    // value without a hint comes back whole, and back() is not reached for an empty one.
    const size_t open = value.rfind(" (");
    return open != std::string::npos && value.back() == ')' ? value.substr(0, open) : value;
}

// A shell word in single quotes: the only character to take care of is the quote itself.
std::string Quoted(const std::string& word)
{
    // Inside single quotes the shell has no escape, so a quote closes the word, adds an escaped
    // quote and opens the word again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// "(ID 63) [" and "STRINGTABLE (ID 6) [" give 63 and 6; anything else gives -1.
long IdOf(const std::string& value)
{
    const size_t open = value.find("(ID ");
    if (open == std::string::npos) return -1;
    char* end = nullptr;
    // The number starts four characters after the bracket, past "(ID ", and has to run right up to
    // the closing bracket.
    const long id = strtol(value.c_str() + open + 4, &end, 10);
    return end != nullptr && *end == ')' ? id : -1;
}

// A line of a hex dump, "0010: 0B004900 6E007300  |..I.n.s.|": its bytes, in the order they lie.
void AppendHexBytes(const std::string& text, std::vector<unsigned char>* bytes)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return;
    // The character column is cut off at the bar, because its text could otherwise be read as more
    // groups of digits.
    const size_t bar = text.find('|', colon);
    std::istringstream groups(text.substr(colon + 1, bar == std::string::npos ? std::string::npos : bar - colon - 1));
    std::string group;
    while (groups >> group)
        for (size_t k = 0; k + 1 < group.size(); k += 2)
            bytes->push_back(static_cast<unsigned char>(std::stoul(group.substr(k, 2), nullptr, 16)));
}

// Appends one code point in one to four bytes: 0x20AC takes the third branch and becomes E2 82 AC.
// StringBlock reaches the last branch only by joining a surrogate pair, as a single unit stays
// below 0x10000.
void AppendUtf8(unsigned code, std::string* text)
{
    if (code < 0x80) {
        *text += static_cast<char>(code);
    } else if (code < 0x800) {
        *text += static_cast<char>(0xC0 | (code >> 6));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *text += static_cast<char>(0xE0 | (code >> 12));
        *text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *text += static_cast<char>(0xF0 | (code >> 18));
        *text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr long STRING_TABLE = 6;   // the resource type RT_STRING

}  // namespace

std::map<unsigned, std::string> StringBlock(unsigned block, const std::vector<unsigned char>& data)
{
    std::map<unsigned, std::string> strings;
    // Blocks count from 1; with 0 the unsigned block - 1 below would wrap around.
    if (block == 0) return strings;
    auto unit = [&](size_t at) { return static_cast<unsigned>(data[at] | (data[at + 1] << 8)); };
    size_t at = 0;
    for (unsigned k = 0; k < 16 && at + 2 <= data.size(); ++k) {
        const size_t length = unit(at);
        at += 2;
        // The length counts units, not bytes, hence the doubling. Without this check the loop
        // below would read past the end of the data.
        if (at + 2 * length > data.size()) break;
        std::string text;
        for (size_t c = 0; c < length; ++c) {
            unsigned code = unit(at + 2 * c);
            // A high surrogate followed by a low one makes a single code point: D83D DE80 gives
            // 0x10000 + 0xF400 + 0x280 = 0x1F680. The bound on c keeps the look ahead inside this
            // string.
            if (code >= 0xD800 && code < 0xDC00 && c + 1 < length) {
                const unsigned low = unit(at + 2 * (c + 1));
                if (low >= 0xDC00 && low < 0xE000) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    ++c;
                }
            }
            AppendUtf8(code, &text);
        }
        at += 2 * length;
        // An empty string still uses up its place k, so those after it keep their IDs: place 8 of
        // block 63 is 16 * 62 + 8 = 1000.
        if (!text.empty()) strings[16 * (block - 1) + k] = text;
    }
    return strings;
}

Tables Parse(const std::string& readobjText)
{
    Tables tables;
    std::istringstream lines(readobjText);
    std::string line;
    enum { NONE, IMPORT, EXPORT, RESOURCES } block = NONE;
    int depth = 0;                  // the resource tree's open brackets
    // Both keep their values through the nested Language and Data brackets, so they are still
    // known when the dump ends.
    long type = -1, name = -1;      // the resource type and name being read
    bool dump = false;              // inside a resource's hex dump
    std::vector<unsigned char> bytes;
    while (std::getline(lines, line)) {
        const std::string text = Trimmed(line);
        std::string value;
        if (block == RESOURCES) {
            // Inside a dump a line is either the closing bracket or bytes; no other rule applies
            // to it.
            if (dump) {
                if (text == ")") {
                    dump = false;
                    // The name of a string table resource is its block number. A resource named by
                    // text has -1 here and is passed over.
                    if (type == STRING_TABLE && name > 0)
                        for (const auto& [id, string] : StringBlock(static_cast<unsigned>(name), bytes))
                            tables.strings[id] = string;
                } else {
                    AppendHexBytes(text, &bytes);
                }
            } else if (text == "Data (") {
                dump = true;
                bytes.clear();
            } else if (text == "]") {
                // The tree ends when the bracket opened by "Resources [" closes; from then on the
                // other blocks are recognised again.
                if (--depth == 0) block = NONE;
            } else if (!text.empty() && text.back() == '[') {
                ++depth;
                if (ValueOf(text, "Type", &value)) type = IdOf(value);
                else if (ValueOf(text, "Name", &value)) name = IdOf(value);
            }
        } else if (text == "Resources [") {
            block = RESOURCES;
            depth = 1;
        } else if (text == "Import {" || text == "DelayImport {") {
            block = IMPORT;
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
            // An unnamed entry trims to "Name:", which matches the key but has an empty value, so
            // it is not stored.
            tables.exports.push_back(value);
        }
    }
    return tables;
}

bool RunReadobj(const std::string& readobj, const std::string& file, std::string* text, std::string* error)
{
    // Error output is merged into the pipe so that the tool's own message can be quoted on
    // failure.
    const std::string command =
        Quoted(readobj) + " --coff-imports --coff-exports --coff-resources " + Quoted(file) + " 2>&1";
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
    // A program that cannot be found usually shows up here and not at popen: the shell starts,
    // then exits with a nonzero status.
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
    // survives. Repeats count: {a, b} against {a, a, b} leaves one unexpected a.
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
    // Cleared only once the file is open, so a failed read leaves the caller's list as it was.
    names->clear();
    std::string line;
    while (std::getline(file, line)) {
        const std::string name = Trimmed(line);
        if (!name.empty()) names->push_back(name);
    }
    return true;
}

}  // namespace coff_tables
