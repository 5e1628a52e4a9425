// What the PE import and export tables and the string resources of a Windows binary hold, read from the
// text that `llvm-readobj --coff-imports --coff-exports --coff-resources` prints for it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace coff_tables {

struct ImportedLibrary {
    std::string name;                  // the DLL's name as the binary writes it
    std::vector<std::string> symbols;  // the names imported from it, in the table's order
};

struct Tables {
    std::string format;                      // "COFF-i386", "COFF-x86-64", ...
    std::vector<ImportedLibrary> imports;    // in the table's order
    std::vector<std::string> exports;        // the exported names, without unnamed entries
    std::map<unsigned, std::string> strings; // the string resources by ID, as UTF-8; no empty ones
};

// Parses llvm-readobj's text; blocks it does not know are skipped.
Tables Parse(const std::string& readobjText);

// The strings of one block of a string table resource, as the resource's data holds them: block n
// holds the strings with IDs 16 (n - 1) to 16 (n - 1) + 15, each a 16-bit length and that many UTF-16
// units, little-endian. Empty strings are no resources and are left out, and so is a string the data
// ends inside.
std::map<unsigned, std::string> StringBlock(unsigned block, const std::vector<unsigned char>& data);

// Runs `readobj --coff-imports --coff-exports --coff-resources file`; false with a message when it
// cannot run or fails.
bool RunReadobj(const std::string& readobj, const std::string& file, std::string* text, std::string* error);

// The names of one list that the other lacks, each sorted: what a mismatch prints.
struct Difference {
    std::vector<std::string> missing;      // in expected, not in actual
    std::vector<std::string> unexpected;   // in actual, not in expected
};
Difference Compare(std::vector<std::string> expected, std::vector<std::string> actual);

// One name a line, blank lines and surrounding blanks ignored; false with a message when it does not read.
bool ReadNameList(const std::string& path, std::vector<std::string>* names, std::string* error);

}  // namespace coff_tables
