// Host paths on Windows: the host's own file system, so a path opens as it is written. Only regular
// (disk) files are opened.
#include "host/host_file.h"

#include <fcntl.h>
#include <io.h>
#include <stdint.h>
#include <string.h>
#include <windows.h>

// A folder does not open without FILE_FLAG_BACKUP_SEMANTICS; whatever else opens (a device reached
// through a link, a pipe) is refused by its file type before a byte is read.
FILE* OpenHostFile(const char* hostPath)
{
    if (!IsOpenableHostPath(hostPath) || hostPath[0] == '\0') return nullptr;
    HANDLE handle = CreateFileA(hostPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    FILE* file = _fdopen(fd, "rb");
    if (file == nullptr) _close(fd);   // closes the handle with it
    return file;
}

bool MapHostPath(const char* hostPath, char* out, size_t size)
{
    if (hostPath == nullptr || out == nullptr || size == 0) return false;
    size_t length = strlen(hostPath);
    if (length >= size) return false;
    memcpy(out, hostPath, length + 1);
    return true;
}
