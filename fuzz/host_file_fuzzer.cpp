// The module's file path over arbitrary host paths: the mapping onto the local file system, the open
// and the read, in a private folder of regular files, folders, FIFOs and links (to files, folders, FIFOs,
// devices, nowhere and themselves), made at start and removed at exit. Checks: a mapping that fits is a
// terminated text within its buffer, the same in every buffer it fits, and one that does not fit leaves
// the buffer empty; only a regular file opens, and it reads as that file's bytes; every regular file
// whose name may be opened does open; nothing blocks (a FIFO would hang the run until libFuzzer's timeout);
// the events reader over the same path returns -1 to 20.
#include "host/host_file.h"
#include "core/slot_tables.h"
#include "core/sound_events.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::filesystem::path privateFolder;
std::filesystem::path startFolder;

void Write(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::current_path(startFolder, ignored);
    std::filesystem::remove_all(privateFolder, ignored);
}

bool MakeFolder()
{
    char pattern[] = "/tmp/rider-fuzz-file-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return false;
    privateFolder = pattern;
    startFolder = std::filesystem::current_path();
    atexit(RemoveFolder);
    const std::filesystem::path sound = privateFolder / "Sound" / "Rozez_UZA";
    Write(sound / "SoundEvents.txt", "ten\n10\n9\nSound\\Rozez_UZA\\ten.wav\n0\n\n");
    Write(sound / "Good.TXT", "label\n5\n4\nw.wav\n1\n");
    Write(sound / "good.txt", "lower\n");
    Write(sound / "empty.txt", "");
    Write(sound / "con.txt", "a device name on Windows\n");
    Write(sound / "trail.", "a name Windows trims\n");
    Write(sound / "sub" / "Nested.txt", "nested\n");
    std::filesystem::create_directories(sound / "folder");
    mkfifo((sound / "fifo").c_str(), 0600);
    mkfifo((sound / "fifo.txt").c_str(), 0600);
    const struct {
        const char* name;
        const char* target;
    } links[] = {
        {"link-good", "SoundEvents.txt"}, {"link-folder", "folder"},   {"link-fifo", "fifo"},
        {"link-null", "/dev/null"},       {"link-zero", "/dev/zero"},  {"link-urandom", "/dev/urandom"},
        {"link-tty", "/dev/tty"},         {"dangling", "missing.txt"}, {"loop", "loop"},
        {"link-up", ".."},
    };
    for (const auto& link : links) symlink(link.target, (sound / link.name).c_str());
    std::filesystem::current_path(privateFolder);
    return true;
}

[[noreturn]] void Fault(const char* what, const std::string& hostPath)
{
    fprintf(stderr, "host file \"%s\": %s\n", hostPath.c_str(), what);
    abort();
}

// Only paths inside the private folder are opened: absolute paths and ".." are mapped but not opened.
bool StaysInside(const std::string& hostPath)
{
    if (hostPath.empty() || hostPath[0] == '/' || hostPath[0] == '\\') return false;
    if (hostPath.size() > 1 && hostPath[1] == ':') return false;
    return hostPath.find("..") == std::string::npos && hostPath.find("link-up") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = MakeFolder();
    if (!ready) return 0;
    std::string hostPath(reinterpret_cast<const char*>(data), size);
    hostPath = hostPath.c_str();   // the module's paths are C strings

    char mapped[PATH_MAX];
    const bool fits = MapHostPath(hostPath.c_str(), mapped, sizeof mapped);
    if (fits && strnlen(mapped, sizeof mapped) == sizeof mapped) Fault("an unterminated mapping", hostPath);
    if (!fits && mapped[0] != '\0') Fault("a mapping that does not fit left text behind", hostPath);
    if (fits) {
        const size_t length = strlen(mapped);
        char exact[PATH_MAX];
        if (!MapHostPath(hostPath.c_str(), exact, length + 1) || strcmp(exact, mapped) != 0)
            Fault("the mapping differs in a buffer it just fits", hostPath);
        if (length > 0 && (MapHostPath(hostPath.c_str(), exact, length) || exact[0] != '\0'))
            Fault("the mapping fits a buffer one too short", hostPath);
    }
    if (!StaysInside(hostPath)) return 0;

    struct stat info;
    const bool regular = fits && mapped[0] != '\0' && stat(mapped, &info) == 0 && S_ISREG(info.st_mode);
    const bool openable = IsOpenableHostPath(hostPath.c_str());
    FILE* file = OpenHostFile(hostPath.c_str());
    const bool opened = file != nullptr;
    if (opened) {
        if (!regular) Fault("opened what is not a regular file", hostPath);
        if (!openable) Fault("opened a name that may not be opened", hostPath);
        std::ifstream direct(mapped, std::ios::binary);
        std::ostringstream expected;
        expected << direct.rdbuf();
        std::string got;
        char buffer[256];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) got.append(buffer, n);
        fclose(file);
        if (got != expected.str()) Fault("read other bytes than the file holds", hostPath);
    } else if (regular && openable) {
        Fault("refused a regular file of an openable name", hostPath);
    }

    const int result = AdoptSoundEventsResult(nullptr, LoadSoundEvents(hostPath.c_str()));
    if (result < -1 || result > MAX_SOUND_EVENTS) Fault("the events reader returned a count outside -1 to 20", hostPath);
    if (!opened && result != -1) Fault("the events reader read a file that does not open", hostPath);
    return 0;
}
