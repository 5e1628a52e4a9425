/*
 * Finds the host root and derives the other paths from it. A root named by the caller wins;
 * otherwise the build tree and then the install tree are tried, starting from the executable's own
 * folder and not the current one. The module can be named separately, while the add-on paths
 * follow the root. Whether the module and add-on files exist is not checked here.
 */
#include "locate.h"

#include "loadable_file.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ExecutableDir() {
    char buf[PATH_MAX];
    // readlink does not end the text with a zero, so the string is built from the length n.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

std::string Parent(const std::string& dir) {
    size_t slash = dir.rfind('/');
    // "/opt/bin" gives "/opt"; "/bin" gives "/", where the cut alone would leave an empty string.
    return slash == std::string::npos || slash == 0 ? "/" : dir.substr(0, slash);
}

bool LooksLikeRoot(const std::string& dir) {
    // Either mark is enough, so a root whose module is not there is still found by its sound
    // folder.
    return IsDirectory(dir + "/Sound/Rozez_UZA") || FileExists(dir + "/Modules/Plugin/RiderMFD.so");
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ModuleFileProblem(const std::string& path) {
    std::string why;
    return LoadableFile(path, "a module file", &why) ? "" : why;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return path;
    // Joined as text: ".." and links stay in the path unresolved.
    return std::string(cwd) + "/" + path;
}

bool LocatePaths(const std::string& rootOverride, const std::string& moduleOverride, SimPaths* paths,
                 std::string* error) {
    std::string exeDir = ExecutableDir();
    std::string prefix = Parent(exeDir);
    if (!rootOverride.empty()) {
        paths->root = AbsolutePath(rootOverride);
        if (!IsDirectory(paths->root)) {
            *error = "the host root " + paths->root + " is not a folder";
            return false;
        }
    } else if (LooksLikeRoot(prefix + "/root")) {
        paths->root = prefix + "/root";   // build tree
    } else if (LooksLikeRoot(prefix)) {
        paths->root = prefix;             // install tree
    } else {
        *error = "no host root found beside " + exeDir + " (looked for ../root and ..); name one with --root";
        return false;
    }
    paths->module = moduleOverride.empty() ? paths->root + "/Modules/Plugin/RiderMFD.so" : AbsolutePath(moduleOverride);
    paths->addon = paths->root + "/Modules/OrbiterSound.so";
    paths->xrsound = paths->root + "/Modules/XRSound.so";
    // Sought beside the executable's tree, so naming another root does not change it.
    std::string conf = prefix + "/share/rider-mfd/fonts.conf";
    paths->fontsConf = FileExists(conf) ? conf : "";
    return true;
}
