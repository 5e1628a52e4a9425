// check-events: reads a sound events file with the module's own reader and explains it: the records,
// the count the module adopts, where and why a file is refused, and what the module cannot warn about.
#pragma once

#include "timeline.h"

#include <string>

struct CheckEventsOptions {
    OutputStyle style;
    std::string root;          // waves are looked up under this folder, as the host would
    double step = 1.0 / 60.0;  // s; the step length for the gap between windows
};

// 0 when the module adopts the file, 1 when it refuses it or it does not open. The file is read through
// the module's own reader and file access, with the same refusals (a folder, a FIFO, a device) and the
// same early stop. Changes the working folder (to the file's, then to the root to look the waves up).
int CheckEvents(const std::string& file, const CheckEventsOptions& options);
