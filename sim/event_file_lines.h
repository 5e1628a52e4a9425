// Where each read of the module's events-file reader comes from in the file, so that the checker can
// name file lines. The line reading follows the reader's rules: up to 49 characters to a line feed
// (a carriage return before it dropped), the rest of a longer line is the next read, and once the end
// of the file has been met every read is empty.
#pragma once

#include <string>
#include <vector>

constexpr int EVENT_LINE_LIMIT = 49;

struct EventRead {
    int line = 0;          // 1-based line of the file; 0 for a read past the end
    std::string text;
    bool rest = false;     // continues a line the previous read cut at 49 characters
    bool cut = false;      // the line went on past what this read took
    bool endMet = false;   // the end of the file was met during or before this read
};

// The first count reads of text.
std::vector<EventRead> EventFileReads(const std::string& text, int count);
