/*
 * Runs a command through the shell with stdout and stderr sent to two files in a new temporary
 * folder, reads them back and removes the folder. The other functions make test files and pick a
 * line or a number out of the output.
 */
#include "run_command.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace {
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::string MakeTempDir() {
    char pattern[] = "/tmp/rider-sim-test-XXXXXX";
    return mkdtemp(pattern) ? pattern : "/tmp";
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

CommandResult RunCommand(const std::string& command) {
    std::string dir = MakeTempDir();
    std::string full = command + " >" + dir + "/out 2>" + dir + "/err";
    int status = std::system(full.c_str());
    CommandResult r;
    // A shell that was ended by a signal has no exit status and gives -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(dir + "/out");
    r.err = ReadAll(dir + "/err");
    std::system(("rm -rf " + dir).c_str());
    return r;
}

double JsonNumber(const std::string& line, const std::string& key) {
    std::smatch m;
    std::regex re("\"" + key + "\":(-?[0-9.eE+-]+)");
    if (!std::regex_search(line, m, re)) return NAN;
    return std::stod(m[1]);
}

std::string LineWith(const std::string& text, const std::string& part) {
    size_t p = text.find(part);
    if (p == std::string::npos) return "";
    size_t b = text.rfind('\n', p);
    size_t e = text.find('\n', p);
    // With no line feed before the match, b is npos and e - b - 1 wraps round to e, the length of
    // the first line. With none after it, the rest of the text is taken.
    return text.substr(b == std::string::npos ? 0 : b + 1, e == std::string::npos ? std::string::npos : e - b - 1);
}
