#include "loadable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::string IrregularFileKind(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? KindOf(st.st_mode) : "";
}

bool LoadableFile(const std::string& path, const std::string& what, std::string* why) {
    std::string kind = IrregularFileKind(path);
    if (kind.empty()) {
        // What is there may have changed since: the open must not block, and what it opened is looked at.
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return true;   // missing or unreadable: the loader's own message says which
        struct stat st;
        if (fstat(fd, &st) == 0) kind = KindOf(st.st_mode);
        close(fd);
        if (kind.empty()) return true;
    }
    *why = path + " is " + kind + ", not " + what;
    return false;
}
