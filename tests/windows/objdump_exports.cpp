/*
 * Picks exported names and imported DLL names out of the text that objdump -p prints. RunObjdump
 * fetches the text through a shell, and the two readers scan it independently, so either can be
 * used alone. The export reader waits for one heading and stops at the first line after it that is
 * no entry, while the import reader goes through the whole text.
 */
#include "objdump_exports.h"

#include <stdio.h>
#include <sys/wait.h>

#include <sstream>

namespace objdump_exports {

namespace {

std::string Trimmed(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    const size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// "[   3] name" gives "name"; anything else gives nothing.
bool NameOfEntry(const std::string& line, std::string* name)
{
    if (line.empty() || line[0] != '[') return false;
    const size_t close = line.find(']');
    // A bracket that closes at once, as in "[]", holds no index and is refused.
    if (close == std::string::npos || close < 2) return false;
    // Only digits and padding blanks may stand in the brackets: "[   3]" passes, "[ x0]" does not.
    for (size_t k = 1; k < close; ++k)
        if (line[k] != ' ' && (line[k] < '0' || line[k] > '9')) return false;
    *name = Trimmed(line.substr(close + 1));
    // The name may already have been written when this gives false, so callers should use it only
    // on true.
    return !name->empty() && name->find_first_of(" \t") == std::string::npos;
}

// A shell word in single quotes: the only character to take care of is the quote itself.
std::string Quoted(const std::string& word)
{
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::vector<std::string> ExportedNames(const std::string& objdumpText)
{
    std::vector<std::string> names;
    std::istringstream lines(objdumpText);
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        const std::string text = Trimmed(line);
        if (!inTable) {
            // The heading line is used up here, and entries are expected from the next line on.
            inTable = text.rfind("[Ordinal/Name Pointer] Table", 0) == 0;
            continue;
        }
        std::string name;
        // Stopping here matters, since later sections can have lines of the same "[  10] name"
        // form. The blank line after the table is trimmed to nothing and ends it.
        if (!NameOfEntry(text, &name)) break;
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> ImportedLibraries(const std::string& objdumpText)
{
    std::vector<std::string> libraries;
    std::istringstream lines(objdumpText);
    std::string line;
    const std::string key = "DLL Name:";
    while (std::getline(lines, line)) {
        const std::string text = Trimmed(line);
        if (text.rfind(key, 0) == 0) libraries.push_back(Trimmed(text.substr(key.size())));
    }
    return libraries;
}

bool RunObjdump(const std::string& objdump, const std::string& file, std::string* text, std::string* error)
{
    const std::string command = Quoted(objdump) + " -p " + Quoted(file) + " 2>&1";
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
    // A missing program also ends here: the shell itself starts, so popen succeeds, and the shell
    // then exits with 127.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // The output includes what the tool wrote to its error stream, so the message carries the
        // tool's own reason, cut to 400 characters.
        if (error) *error = command + " failed: " + output.substr(0, 400);
        return false;
    }
    *text = output;
    return true;
}

}  // namespace objdump_exports
