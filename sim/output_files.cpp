/*
 * Recognises output files by name, clears out those of an earlier run and makes sure the output
 * folder can take new ones. The name patterns decide what RemoveEarlierOutput deletes, so widening
 * one widens the deletion too. What was removed is tallied in a RemovedOutput, which Describe
 * turns into a phrase for people.
 */
#include "output_files.h"

#include "safe_write.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsFrameName(const std::string& name) {
    // The whole name must match: "frame-012-t3.500.png" does, "frame-12-t3.500.png" has too few
    // digits. Being static, the pattern is compiled once.
    static const std::regex frame("frame-[0-9]{3,}-t[0-9]+\\.[0-9]{3}(-[A-Za-z0-9-]*)?\\.png");
    return std::regex_match(name, frame);
}

bool IsSaveName(const std::string& name) {
    static const std::regex save("saved-[0-9]+\\.scn");
    return std::regex_match(name, save);
}

bool IsSheetName(const std::string& name) {
    static const std::regex sheet("sheet-[0-9]+\\.png");
    return std::regex_match(name, sheet);
}

}  // namespace

bool IsOutputFileName(const std::string& name) {
    return name == "contact-sheet.png" || name == "cues.wav" || IsFrameName(name) || IsSheetName(name) || IsSaveName(name);
}

std::string RemovedOutput::Describe() const {
    std::vector<std::string> parts;
    if (frames > 0) parts.push_back(std::to_string(frames) + " frame(s)");
    if (sheet) parts.push_back("the contact sheet");
    if (sheets > 0) parts.push_back(std::to_string(sheets) + " sheet(s)");
    if (wav) parts.push_back("the WAV");
    if (saves > 0) parts.push_back(std::to_string(saves) + " save(s)");
    std::string text;
    // With three parts the second gets ", " and the last " and ", giving "a, b and c"; two parts
    // give "a and b", none an empty text.
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

bool RemoveEarlierOutput(const std::string& dir, RemovedOutput* removed, std::string* error, const std::string& keep) {
    DIR* d = opendir(dir.c_str());
    if (!d) return true;   // nothing there yet
    struct stat kept;
    // The kept file is recognised by device and inode, not by its path, so "./out/saved-1.scn" and
    // "out/saved-1.scn" count as the same file.
    const bool keeps = !keep.empty() && stat(keep.c_str(), &kept) == 0;
    // Each name is looked at and removed relative to the folder itself, never through a link: a link
    // with one of rider-sim's names is removed, what it points to is never touched. A folder or
    // anything else that is no file or link is left alone. Temporaries that a run which was killed
    // left behind go too, without a word.
    const int folder = dirfd(d);
    // Names are gathered before anything is removed, because changing a folder while readdir walks
    // it leaves open which entries are still returned.
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        std::string finalName;
        if (IsOutputFileName(e->d_name) || (IsTemporaryName(e->d_name, &finalName) && IsOutputFileName(finalName)))
            names.push_back(e->d_name);
    }
    bool ok = true;
    for (const std::string& name : names) {
        struct stat st;
        if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
        if (keeps && st.st_dev == kept.st_dev && st.st_ino == kept.st_ino) continue;
        if (unlinkat(folder, name.c_str(), 0) != 0) {
            *error = "cannot remove " + dir + "/" + name + " left by an earlier run: " + std::strerror(errno);
            // The first failure ends the removal; removed still counts the files deleted before
            // it.
            ok = false;
            break;
        }
        // No output name starts with a dot, so such a name got into the list as a temporary and is
        // not counted.
        if (name[0] == '.') continue;   // a temporary
        if (name == "contact-sheet.png") removed->sheet = true;
        else if (name == "cues.wav") removed->wav = true;
        else if (IsSheetName(name)) ++removed->sheets;
        else if (IsSaveName(name)) ++removed->saves;
        else ++removed->frames;
    }
    // This also closes folder, which belongs to the stream, so the calls using it must come
    // earlier.
    closedir(d);
    return ok;
}

std::string OutputFolderProblem(const std::string& dir) {
    if (dir.empty()) return "the output folder must be named (\".\" is the current folder)";
    return "";
}

bool PrepareOutputFolder(const std::string& dir, std::string* error) {
    // Makes each leading part in turn: "/tmp/out" gives "/tmp" at i = 4 and "/tmp/out" at i = 8.
    // Starting at 1 keeps a leading '/' from yielding an empty path.
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i < dir.size() && dir[i] != '/') continue;
        std::string partial = dir.substr(0, i);
        // EEXIST is no error here, though the existing entry may be a plain file; the stat below
        // settles that for dir itself.
        if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            *error = "cannot make the output folder " + partial + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *error = "the output folder " + dir + " is not a folder";
        return false;
    }
    std::string probe = dir + "/.rider-sim-probe-XXXXXX";
    // mkstemp overwrites the X's in place, so it needs a writable buffer with its own terminating
    // null.
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        *error = "cannot write into the output folder " + dir + ": " + std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(name.data());
    return true;
}
