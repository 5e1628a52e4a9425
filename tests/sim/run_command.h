// Runs a shell command and keeps its exit code, stdout and stderr.
#pragma once

#include <string>

struct CommandResult {
    int exitCode = -1;
    std::string out, err;
};

CommandResult RunCommand(const std::string& command);
std::string MakeTempDir();
void WriteFile(const std::string& path, const std::string& text);
