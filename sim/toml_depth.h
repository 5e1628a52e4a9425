// Before parsing: keys that nest too deep. Each part of a dotted key or table header opens one table,
// and the TOML library descends through them recursively with no limit of its own: tens of thousands
// of parts overflow the stack. So the tables that keys and headers open on the way down are counted
// before parsing, outside strings and comments: the parts of a header, and of each key along the
// inline tables that hold it. Arrays and inline tables themselves are bounded by the library (256
// deep). The scenario format needs 3.
#pragma once

#include <string>

constexpr int MAX_KEY_DEPTH = 64;

// The line of the first key or header that nests deeper than MAX_KEY_DEPTH, or 0 when none does.
int DeepKeyLine(const std::string& text);
