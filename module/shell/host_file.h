// File access for the host's relative paths: backslash-separated, letter case ignored, relative to the
// working folder. On POSIX each component is matched case-insensitively when no exact match exists; on
// Windows the path is opened as it is.
#pragma once

#include <stdio.h>
#include <stddef.h>

// Opens a host path for reading (binary: the caller handles line ends); null when it does not open.
FILE* OpenHostFile(const char* hostPath);

// Maps a host path onto the local file system into out (size bytes). Returns false when the result
// does not fit. Components that match nothing are kept as written (with '/' separators).
bool MapHostPath(const char* hostPath, char* out, size_t size);
