// What the PE import and export tables of a Windows binary hold, read from the text that
// `llvm-readobj --coff-imports --coff-exports` prints for it.
#pragma once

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
};

// Parses llvm-readobj's text; blocks it does not know are skipped.
Tables Parse(const std::string& readobjText);

// Runs `readobj --coff-imports --coff-exports file`; false with a message when it cannot run or fails.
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
