// Dynamic libraries over LoadLibrary. A module's HINSTANCE is its HMODULE, the address it is loaded at.
#include "library_files.h"

#include <windows.h>

namespace host {

namespace {

std::string LastErrorText(const std::string& path) {
    char text[256] = {};
    // Read before anything else, since later system calls may overwrite the thread's error code.
    const DWORD code = GetLastError();
    // System texts may hold inserts such as %1, and no arguments are passed to fill them. If no
    // text is found, length is 0 and the message carries the number alone.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, sizeof text, nullptr);
    std::string why(text, length);
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == ' ')) why.pop_back();
    // For code 126 and path a.dll, this begins "a.dll: does not load (error 126: ", then the
    // system's text without its line break.
    return path + ": does not load (error " + std::to_string(code) + (why.empty() ? "" : ": " + why) + ")";
}

}  // namespace

void* OpenLibrary(const std::string& path, bool /*global*/, std::string* error) {
    HMODULE library = LoadLibraryA(path.c_str());
    if (!library && error) *error = LastErrorText(path);
    return reinterpret_cast<void*>(library);
}

void* FindSymbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

HINSTANCE InstanceOf(void* library) { return static_cast<HINSTANCE>(library); }

void* LibraryAt(HINSTANCE instance, const std::string& /*path*/) {
    HMODULE library = nullptr;
    // The flag makes the second argument an address inside the module, not a name, so path is not
    // needed. Without the unchanged-refcount flag the call adds the reference that CloseLibrary
    // gives back.
    if (!instance || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(instance),
                                         &library))
        return nullptr;
    return reinterpret_cast<void*>(library);
}

bool LibraryContains(void* library, const void* address) {
    if (!address || !library) return false;
    HMODULE where = nullptr;
    // This is only a question, so the count stays as it is; otherwise each check would leave a
    // reference behind and the library would not unload.
    const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (!GetModuleHandleExA(flags, static_cast<LPCSTR>(address), &where)) return false;
    return where == static_cast<HMODULE>(library);
}

}  // namespace host
