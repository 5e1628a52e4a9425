// Host paths onto a POSIX file system. The host writes relative paths with backslashes and its file
// system ignores letter case; a POSIX file system does neither, so each component is looked up in its
// folder when the name as written does not exist. Works in caller-given bounded buffers only. Only
// regular files are opened, without blocking.
#include "host/host_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t MAPPED_PATH_SIZE = PATH_MAX;

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII letters only: the host's names are plain ASCII, and a locale must not change the match.
bool EqualIgnoringCase(const char* name, const char* component, size_t length)
{
    for (size_t k = 0; k < length; ++k) {
        if (name[k] == '\0' || FoldCase(name[k]) != FoldCase(component[k])) return false;
    }
    return name[length] == '\0';
}

// Finds the entry of folder whose name matches component (length characters) in any letter case.
// When several do, the smallest by byte order wins, so the result does not depend on directory order.
bool FindEntryIgnoringCase(const char* folder, const char* component, size_t length, char* found)
{
    DIR* dir = opendir(folder);
    if (dir == nullptr) return false;
    bool any = false;
    while (const dirent* entry = readdir(dir)) {
        if (!EqualIgnoringCase(entry->d_name, component, length)) continue;
        if (!any || strcmp(entry->d_name, found) < 0) {
            memcpy(found, entry->d_name, length + 1);
            any = true;
        }
    }
    closedir(dir);
    return any;
}

bool Exists(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0;
}

// Appends one component to out (which holds *used characters) and replaces it by the folder's own
// spelling when the name as written does not exist there.
bool AppendComponent(const char* component, size_t length, char* out, size_t size, size_t* used)
{
    size_t start = *used;
    size_t needed = start + (start > 0 && out[start - 1] != '/' ? 1 : 0) + length;
    if (needed >= size) return false;
    if (start > 0 && out[start - 1] != '/') out[start++] = '/';
    memcpy(out + start, component, length);
    out[needed] = '\0';
    *used = needed;
    if (Exists(out) || length > NAME_MAX) return true;

    char folder[MAPPED_PATH_SIZE];
    if (start == 0) {
        memcpy(folder, ".", 2);
    } else {
        memcpy(folder, out, start);
        folder[start] = '\0';
    }
    char found[NAME_MAX + 1];
    if (FindEntryIgnoringCase(folder, component, length, found)) memcpy(out + start, found, length);
    return true;
}

}  // namespace

bool MapHostPath(const char* hostPath, char* out, size_t size)
{
    if (hostPath == nullptr || out == nullptr || size == 0) return false;
    out[0] = '\0';
    size_t used = 0;
    const char* p = hostPath;
    if (IsHostPathSeparator(*p)) {
        if (size < 2) return false;
        out[used++] = '/';
        out[used] = '\0';
    }
    while (*p != '\0') {
        while (IsHostPathSeparator(*p)) ++p;
        const char* component = p;
        while (*p != '\0' && !IsHostPathSeparator(*p)) ++p;
        size_t length = static_cast<size_t>(p - component);
        if (length == 0) break;
        if (!AppendComponent(component, length, out, size, &used)) {
            out[0] = '\0';
            return false;
        }
    }
    return true;
}

// Only regular files open: a folder would open for reading on POSIX and then read as nothing, where
// the host's file access refuses it; a FIFO would block the open until a writer comes, and a device
// must not be read. The type is looked at before the open, so a device is not even opened in the
// ordinary case, and again on what was opened, which may have been swapped in between: the open
// itself does not block (O_NONBLOCK) and never makes a terminal the controlling one (O_NOCTTY).
FILE* OpenHostFile(const char* hostPath)
{
    if (!IsOpenableHostPath(hostPath)) return nullptr;
    char path[MAPPED_PATH_SIZE];
    if (!MapHostPath(hostPath, path, sizeof path) || path[0] == '\0') return nullptr;
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return nullptr;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, "rb");
    if (file == nullptr) close(fd);
    return file;
}
