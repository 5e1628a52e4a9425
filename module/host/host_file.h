// File access for the host's relative paths: backslash-separated, letter case ignored, relative to the
// working folder. On POSIX each component is matched case-insensitively when no exact match exists; on
// Windows the path is opened as it is. IsOpenableHostPath is the same on both (host_file.cpp); opening
// and mapping are each platform's (host_file_posix.cpp, host_file_win32.cpp).
#pragma once

#include <stdio.h>
#include <stddef.h>

// Opens a host path for reading (binary: the caller handles line ends); null when it does not open.
// Only regular files (disk files) open: a folder, a FIFO, a device or a name refused by
// IsOpenableHostPath is refused like a missing file. Opening never blocks and never reads a device.
FILE* OpenHostFile(const char* hostPath);

// Whether a host path may be opened at all, on every platform alike: no component is one of the
// reserved device names of Windows (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$, CONOUT$,
// and COM and LPT with a superscript 1, 2 or 3; any letter case, with or without an extension) and
// none ends in a dot or a blank (Windows drops those, so the name would find another file there),
// apart from "." and "..", which mean the same on both. A path into the Windows device namespace
// (\\.\ or \\?\) is refused too. Null is refused.
bool IsOpenableHostPath(const char* hostPath);

// The host's path separators: backslash, and the slash it also accepts.
inline bool IsHostPathSeparator(char c) { return c == '\\' || c == '/'; }

// Maps a host path onto the local file system into out (size bytes). Returns false when the result
// does not fit. Components that match nothing are kept as written (with '/' separators).
bool MapHostPath(const char* hostPath, char* out, size_t size);
