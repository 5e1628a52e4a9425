/*
 * Turns a scenario file into a Scenario, or into one message that says where it went wrong. The
 * file is opened, its type and size are looked at, and its bytes are read up to a limit; the text
 * is then parsed, its sections are read in a fixed order and the timeline is checked last.
 * Refusals of the file travel as returned strings, faults of the content as exceptions that end in
 * ReadScenarioText. The caller's Scenario is replaced only when every step has succeeded.
 */
#include "scenario_reader.h"

#include "scenario_toml.h"
#include "toml_depth.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Null when the key is absent, which is fine for at and expect. A single [at] in place of [[at]]
// is a fault, and the check lets callers dereference as_table() on each entry.
const toml::array* ArrayOfTables(const toml::table& root, const char* key) {
    auto n = root.get(key);
    if (!n) return nullptr;
    auto a = n->as_array();
    if (!a || !a->is_array_of_tables()) Fail(*n, std::string("write [[") + key + "]] for each entry");
    return a;
}

void ReadSections(const toml::table& root, Scenario* s) {
    OnlyKeys(root, {"run", "vessel", "at", "expect"}, "the scenario");
    // [run] comes first wherever it stands in the file, because the times of [[at]] and [[expect]]
    // are bounded by its duration.
    if (auto run = root.get("run")) ReadRunTable(Table(*run, "[run]"), s);
    const toml::array* vessels = ArrayOfTables(root, "vessel");
    if (!vessels || vessels->empty()) Fail(1, "a scenario needs at least one [[vessel]]");
    for (auto&& v : *vessels) s->vessels.push_back(ReadVesselTable(*v.as_table(), "[[vessel]]"));
    if (auto a = ArrayOfTables(root, "at"))
        for (auto&& t : *a) ReadAtTable(*t.as_table(), s);
    if (auto a = ArrayOfTables(root, "expect"))
        for (auto&& t : *a) ReadExpectTable(*t.as_table(), s);
}

// Worded to follow the file's name. Used twice: for the size seen before reading and for the count
// of bytes read.
const std::string TOO_LARGE = "is larger than " + std::to_string(MAX_SCENARIO_BYTES) +
                             " bytes (1 MiB), the most a scenario file may hold";

// Up to one byte more than the limit, in case the file grew since it was looked at; "" or why it
// cannot be read.
std::string ReadUpToLimit(int fd, std::string* text) {
    // O_NONBLOCK was wanted for the open alone. If the flags cannot be fetched the read goes ahead
    // with them as they are.
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    char buffer[65536];
    // At exactly the limit the loop runs once more: a file of 1048576 bytes then meets its end and
    // is accepted, one of 1048577 is caught. text can pass the limit by one buffer at most.
    while (text->size() <= static_cast<size_t>(MAX_SCENARIO_BYTES)) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        // A signal broke in before any byte came; that is no error, so the read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
        if (got == 0) break;
        text->append(buffer, static_cast<size_t>(got));
    }
    return text->size() > static_cast<size_t>(MAX_SCENARIO_BYTES) ? TOO_LARGE : "";
}

// The open file's text when it is a regular file within the limit; "" or why it is refused.
std::string ReadRegularFile(int fd, std::string* text) {
    struct stat info;
    // Asks the open descriptor, not the path, so what is checked and what is read are the same
    // file even if the path is replaced meanwhile.
    if (fstat(fd, &info) != 0) return std::string("cannot read its type (") + std::strerror(errno) + ")";
    // The type comes before the size, as st_size says how many bytes there are to read only for a
    // regular file.
    if (!S_ISREG(info.st_mode)) return "is " + FileKind(info.st_mode) + ", not a scenario file";
    if (info.st_size > MAX_SCENARIO_BYTES) return TOO_LARGE;
    return ReadUpToLimit(fd, text);
}

}  // namespace

bool ReadScenarioText(const std::string& text, const std::string& name, const std::string& directory,
                      Scenario* scenario, std::string* error) {
    // Filled apart from *scenario, so a fault halfway leaves the caller's copy as it was.
    Scenario s;
    s.file = name;
    s.directory = directory;
    s.resumeFile = scenario->resumeFile;   // a run resumed from a save: checked against its vessels
    s.resumeText = scenario->resumeText;
    s.resumed = scenario->resumed;
    const std::string resumes = s.resumeFile.empty() ? "" : " (the run resumes " + s.resumeFile + ")";
    // Must come before toml::parse, so that a text nested too deeply never reaches the parser. 0
    // means no such line.
    if (int line = DeepKeyLine(text)) {
        *error = name + ":" + std::to_string(line) + ": a dotted key or table header nests tables more than " +
                 std::to_string(MAX_KEY_DEPTH) + " deep";
        return false;
    }
    try {
        toml::table root = toml::parse(text, name);
        ReadSections(root, &s);
        // Needs the complete vessel list and all the actions, so it follows ReadSections; its
        // faults are caught below like those of the readers.
        CheckTimeline(&s);
    } catch (const toml::parse_error& e) {
        *error = name + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description());
        return false;
    } catch (const ScenarioFault& f) {
        *error = name + ":" + std::to_string(f.line) + ": " + f.message + resumes;
        return false;
    }
    *scenario = std::move(s);
    return true;
}

bool ReadScenarioFile(const std::string& path, Scenario* scenario, std::string* error) {
    // Opened without blocking (a FIFO would wait for a writer) and looked at before a byte is read:
    // only a regular file of at most MAX_SCENARIO_BYTES is read.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, since the stat below may overwrite errno.
        const int cause = errno;
        struct stat info;
        // A socket, for one, cannot be opened at all, so its kind is asked by path. A folder does
        // open for reading and is refused later; if its open failed, the cause in errno says more.
        if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
            *error = path + ": is " + FileKind(info.st_mode) + ", not a scenario file";
        else
            *error = path + ":0: cannot open the scenario file (" + std::strerror(cause) + ")";
        return false;
    }
    std::string text;
    const std::string refusal = ReadRegularFile(fd, &text);
    // Closed before the refusal is looked at, so both ways out release it.
    close(fd);
    if (!refusal.empty()) {
        *error = path + ": " + refusal;
        return false;
    }
    // "a/b.toml" gives "a" and "b.toml" gives ".". "/b.toml" gives an empty text, which realpath
    // refuses; it then stays empty, and Resolve still builds "/x" from it.
    std::string directory = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
    char* real = realpath(directory.c_str(), nullptr);
    std::string absolute = real ? real : directory;
    // realpath allocated the buffer, so it is freed here after the copy; free accepts null when it
    // failed.
    free(real);
    return ReadScenarioText(text, path, absolute, scenario, error);
}
