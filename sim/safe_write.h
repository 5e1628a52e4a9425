// Output files that are never written through a link and never left half-written under their name.
// Each is written to a temporary name of its own in the same folder (".NAME.part-PID-N", made with
// O_CREAT|O_EXCL|O_NOFOLLOW, so nothing that was there, file or link, is ever opened) and renamed over
// its final name once all of it was written and closed without an error. A link at the final name is
// replaced by the new file, never followed; a file that fails leaves nothing under its final name and
// its temporary is removed.
#pragma once

#include <cairo.h>
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

class SafeFile {
public:
    SafeFile() = default;
    ~SafeFile() { Discard(); }   // a file that was not committed leaves nothing
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Makes a new temporary for the final path; false and why when none can be made.
    bool Open(const std::string& path, std::string* error);
    // Appends size bytes; false from the first failure on (Commit then says why).
    bool Write(const void* data, size_t size);
    bool Failed() const { return writeError_ != 0; }
    // A path that reaches the temporary file itself, for a writer that opens its file by name: the
    // open descriptor's own entry in /proc, so that nothing put at the temporary name in the meantime
    // is opened instead; the temporary name where /proc does not show it.
    std::string WriterPath() const;
    // Closes the temporary and renames it over the final name. False and "PATH was not written: why"
    // when a write, the close or the rename failed; nothing of it is then left under either name.
    bool Commit(std::string* error);
    // Closes and removes the temporary; the final name is left as it was.
    void Discard();

    const std::string& Path() const { return path_; }
    const std::string& TemporaryPath() const { return temporary_; }

private:
    std::string path_, temporary_;
    int fd_ = -1;
    int writeError_ = 0;   // errno of the first failed write
    long long written_ = 0;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// The temporary name of attempt n (0, 1, ...) for path: ".NAME.part-PID-N" beside it.
std::string TemporaryNameFor(const std::string& path, int attempt);
// Whether name is a temporary of this kind; *finalName is the name it would have become.
bool IsTemporaryName(const std::string& name, std::string* finalName);

// A whole file through SafeFile: write appends its bytes and says whether it managed to.
bool WriteFileSafely(const std::string& path, const std::function<bool(SafeFile*)>& write, std::string* error);
// A file made by a writer that opens it by name itself (the sound add-on's mix): write is handed
// WriterPath() and fills *why when it fails. The writer's own message names the final path.
bool WriteByNameSafely(const std::string& path,
                       const std::function<bool(const std::string& writerPath, std::string* why)>& write,
                       std::string* error);

// A cairo image surface as a PNG file.
bool WritePngFile(cairo_surface_t* surface, const std::string& path, std::string* error);
// The image of an image device context (a frame of the page) as a PNG file.
bool WriteImagePng(HDC image, const std::string& path, std::string* error);

// Tests only: from now on a write that would take the bytes written to one file past bytes writes
// what fits and then fails with errorNumber, as a full disk does. A negative bytes ends it.
void FailWritesPastForTesting(long long bytes, int errorNumber);
