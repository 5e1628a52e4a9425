/*
 * Clears and checks the folder a run writes into. The name test decides which files count as ours,
 * RemoveEarlierOutput deletes just those and tallies them in RemovedOutput, and Describe turns the
 * tally into words. PrepareOutputFolder makes the folder and proves it writable with a throwaway
 * file.
 */
#include "output_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsFrameName(const std::string& name) {
    // Compiled once, on first use. frame-007-t0012.500-burn.png matches; frame-07-t12.5.png does
    // not, having too few digits in both numbers.
    static const std::regex frame("frame-[0-9]{3,}-t[0-9]+\\.[0-9]{3}(-[A-Za-z0-9-]*)?\\.png");
    return std::regex_match(name, frame);
}

}  // namespace

bool IsOutputFileName(const std::string& name) {
    return name == "contact-sheet.png" || name == "cues.wav" || IsFrameName(name);
}

std::string RemovedOutput::Describe() const {
    std::vector<std::string> parts;
    if (frames > 0) parts.push_back(std::to_string(frames) + " frame(s)");
    if (sheet) parts.push_back("the contact sheet");
    if (wav) parts.push_back("the WAV");
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

bool RemoveEarlierOutput(const std::string& dir, RemovedOutput* removed, std::string* error) {
    DIR* d = opendir(dir.c_str());
    if (!d) return true;   // nothing there yet
    // Names are collected first and removed after closedir, so the folder does not change while it
    // is being read.
    std::vector<std::string> names;
    while (dirent* e = readdir(d))
        if (IsOutputFileName(e->d_name)) names.push_back(e->d_name);
    closedir(d);
    for (const std::string& name : names) {
        std::string path = dir + "/" + name;
        struct stat st;
        // lstat does not follow links, so a symbolic link named cues.wav is left alone.
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;   // only plain files of ours
        if (unlink(path.c_str()) != 0) {
            *error = "cannot remove " + path + " left by an earlier run: " + std::strerror(errno);
            return false;
        }
        if (name == "contact-sheet.png") removed->sheet = true;
        else if (name == "cues.wav") removed->wav = true;
        else ++removed->frames;
    }
    return true;
}

bool PrepareOutputFolder(const std::string& dir, std::string* error) {
    // Makes each parent in turn: /a/b gives /a at i = 2, then /a/b at i = 4. Starting at 1 steps
    // over a leading slash.
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i < dir.size() && dir[i] != '/') continue;
        std::string partial = dir.substr(0, i);
        if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            *error = "cannot make the output folder " + partial + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat st;
    // Needed because mkdir also reports EEXIST for a plain file.
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *error = "the output folder " + dir + " is not a folder";
        return false;
    }
    std::string probe = dir + "/.rider-sim-probe-XXXXXX";
    // mkstemp writes the real name over the X's, so it needs a writable, terminated buffer.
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
