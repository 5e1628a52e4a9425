// A scenario file being written or read, as the host's scenario calls see it: what a FILEHANDLE points
// at. Open streams are listed in the world, so a handle is checked against them before it is used.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace host {

struct ScenarioStream {
    ScenarioStream();    // listed in the world
    ~ScenarioStream();   // and taken off the list
    ScenarioStream(const ScenarioStream&) = delete;
    ScenarioStream& operator=(const ScenarioStream&) = delete;

    std::string* out = nullptr;      // writing: the lines go here; null for a stream being read
    std::string in;                  // reading: the whole text
    size_t at = 0;                   // reading: where the next line starts
    std::unique_ptr<char[]> line;    // the line last given out, the host's buffer
};

// The stream behind a handle, or null when the handle is not an open stream (it is only compared).
ScenarioStream* StreamOf(void* handle);

// The next line of text from at, as the host's reader gives it: everything from the first ';' on cut,
// blanks at both ends removed; at moves past the line and its break. False at the end of the text.
bool NextScenarioLine(const std::string& text, size_t& at, std::string& line);

// The line that ends a block: END in any letter case.
bool IsEndLine(const std::string& line);

}  // namespace host
