// The operating system's dynamic libraries, as the host's module and add-on loading needs them: one
// small set of calls with a POSIX (dlopen) and a Windows (LoadLibrary) implementation.
#pragma once

#include "orbiter_api.h"

#include <string>

namespace host {

// Opens a library file; null and a message in error when it does not load. global makes its symbols
// visible to libraries loaded later (POSIX only: on Windows every loaded library is found by name).
void* OpenLibrary(const std::string& path, bool global, std::string* error);
// The address of an exported symbol, or null.
void* FindSymbol(void* library, const char* name);
// Drops the reference OpenLibrary took; the file unloads with the last one.
void CloseLibrary(void* library);
// The library's instance handle: the address it is loaded at, as the host's platform defines it.
HINSTANCE InstanceOf(void* library);
// The library loaded at instance from path, with a reference of its own (CloseLibrary gives it back);
// also while its entry runs, before OpenLibrary has returned. Null when there is none.
void* LibraryAt(HINSTANCE instance, const std::string& path);
// True when address lies in the code or data of the loaded library.
bool LibraryContains(void* library, const void* address);

}  // namespace host
