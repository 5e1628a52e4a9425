// Runs a shell command and keeps its exit code, stdout and stderr; reads what rider-sim printed.
#pragma once

#include <string>

struct CommandResult {
    int exitCode = -1;
    std::string out, err;
};

CommandResult RunCommand(const std::string& command);
std::string MakeTempDir();
void WriteFile(const std::string& path, const std::string& text);

// The number after "key": in a JSON line; NaN when the line has none.
double JsonNumber(const std::string& line, const std::string& key);
// The whole line of text that holds part; empty when none does.
std::string LineWith(const std::string& text, const std::string& part);
