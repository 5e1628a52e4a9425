// What the PE export and import tables of a Windows binary hold, read from the text that
// x86_64-w64-mingw32-objdump -p prints for it.
#pragma once

#include <string>
#include <vector>

namespace objdump_exports {

// The names of the "[Ordinal/Name Pointer] Table" section, in its order; empty without one.
std::vector<std::string> ExportedNames(const std::string& objdumpText);

// The "DLL Name:" entries of the import tables, in their order.
std::vector<std::string> ImportedLibraries(const std::string& objdumpText);

// Runs objdump -p on a file; false with a message when it cannot run or fails.
bool RunObjdump(const std::string& objdump, const std::string& file, std::string* text, std::string* error);

}  // namespace objdump_exports
