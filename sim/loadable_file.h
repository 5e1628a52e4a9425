// The module file and the sound add-on are opened by the loader (dlopen) by name, and a FIFO there
// would block that open for ever, waiting for a writer; a folder or a device is no library either.
// Only a regular file is handed to the loader, as the module opens its events file: looked at before,
// and on what was opened without blocking.
#pragma once

#include <string>

// What the file at path is when it is there but is not a regular file: "a folder", "a FIFO (named
// pipe)", "a device", "a socket". Empty for a regular file and where there is nothing (links followed).
std::string IrregularFileKind(const std::string& path);

// Whether path may go to the loader: a regular file, or nothing at all (the loader then says so
// itself). False and why ("PATH is a FIFO (named pipe), not a WHAT") otherwise.
bool LoadableFile(const std::string& path, const std::string& what, std::string* why);
