/*
 * Writes output files so that a final name keeps its old content until a complete new file takes
 * its place. Open creates a temporary beside the target and remembers its device and inode, Write
 * appends to it, and Commit closes it, checks that the name still leads to that same file, and
 * renames it. Discard, which the destructor also runs, removes a temporary that was not committed,
 * so the helpers can simply return early on failure. The test fault settings are shared by the
 * whole process, while the byte count they are compared with belongs to one SafeFile.
 */
#include "safe_write.h"

#include <gdi/gdi_device.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int ATTEMPTS = 100;   // temporary names tried before giving up
const char PART[] = ".part-";

long long faultPast = -1;   // FailWritesPastForTesting
int faultError = 0;

// lstat does not follow a symbolic link, so a link at the path fails the regular-file test even if
// it points at the right file. Device and inode together identify the file; the name alone could
// by now belong to another one.
bool SameFile(const std::string& path, dev_t device, ino_t inode) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == device && st.st_ino == inode;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The errors a writer's failure is likely to come from when the file itself could not take its bytes.
bool StorageError(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO; }

void ReplaceAll(std::string* text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched text cannot make the loop run forever.
    for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
        text->replace(at, from.size(), to);
}

// Cairo delivers the PNG in pieces through this callback. The error status only tells cairo to
// stop; the errno stays in the SafeFile for Commit to report.
cairo_status_t AppendToFile(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<SafeFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

// Keeping the folder part unchanged lets Commit rename within one directory. In process 12,
// "out/a.png" with attempt 0 gives "out/.a.png.part-12-0".
std::string TemporaryNameFor(const std::string& path, int attempt) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return dir + "." + name + PART + std::to_string(getpid()) + "-" + std::to_string(attempt);
}

// Reverses TemporaryNameFor for a name without its folder: in ".a.png.part-12-0" the marker is
// found at 6, the rest "12-0" splits into two digit runs, and the 5 characters from 1 on give
// "a.png". The search runs from the right because the final name may contain the marker too. A
// marker before position 2 would leave an empty final name and is refused; *finalName is untouched
// on false.
bool IsTemporaryName(const std::string& name, std::string* finalName) {
    const size_t part = name.rfind(PART);
    if (name.size() < 2 || name[0] != '.' || part == std::string::npos || part < 2) return false;
    const std::string numbers = name.substr(part + sizeof PART - 1);
    const size_t dash = numbers.find('-');
    if (dash == std::string::npos || !AllDigits(numbers.substr(0, dash)) || !AllDigits(numbers.substr(dash + 1)))
        return false;
    *finalName = name.substr(1, part - 1);
    return true;
}

bool SafeFile::Open(const std::string& path, std::string* error) {
    Discard();
    path_ = path;
    writeError_ = 0;
    written_ = 0;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        const std::string temporary = TemporaryNameFor(path, attempt);
        // O_EXCL: a new file or nothing; a link (even one that points nowhere) is never opened.
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another attempt; any other error ends the loop below at once.
        if (fd < 0 && errno == EEXIST) continue;
        struct stat st;
        if (fd < 0 || fstat(fd, &st) != 0) {
            // Saved first, because close and unlink may overwrite errno before the message is
            // built.
            const int cause = errno;
            if (fd >= 0) {
                close(fd);
                unlink(temporary.c_str());
            }
            *error = path + " was not written: no file can be made beside it (" + std::strerror(cause) + ")";
            return false;
        }
        fd_ = fd;
        temporary_ = temporary;
        device_ = st.st_dev;
        inode_ = st.st_ino;
        return true;
    }
    *error = path + " was not written: the " + std::to_string(ATTEMPTS) + " temporary names beside it are all taken";
    return false;
}

bool SafeFile::Write(const void* data, size_t size) {
    if (fd_ < 0 || writeError_ != 0) return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        size_t chunk = size;
        // With a limit of 100, 90 bytes written and 30 to go, the chunk shrinks to 10; the next
        // round finds no room left and fails with the chosen errno.
        if (faultPast >= 0 && written_ + static_cast<long long>(chunk) > faultPast) {
            chunk = faultPast > written_ ? static_cast<size_t>(faultPast - written_) : 0;
            if (chunk == 0) {
                writeError_ = faultError;
                return false;
            }
        }
        const ssize_t n = write(fd_, bytes, chunk);
        if (n < 0 && errno == EINTR) continue;
        // A short write just continues with the remainder. A result of 0 sets no errno, so EIO
        // stands in for it, which also keeps the loop from spinning.
        if (n <= 0) {
            writeError_ = n < 0 ? errno : EIO;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
        written_ += n;
    }
    return true;
}

std::string SafeFile::WriterPath() const {
    if (fd_ < 0) return temporary_;
    const std::string own = "/proc/self/fd/" + std::to_string(fd_);
    struct stat st;
    // stat follows the /proc entry, so a match proves that the path leads to the open file before
    // a writer is given it.
    if (stat(own.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) return own;
    return temporary_;
}

bool SafeFile::Commit(std::string* error) {
    if (fd_ < 0) {
        *error = path_ + " was not written: it was never opened";
        return false;
    }
    int cause = writeError_;
    if (close(fd_) != 0 && cause == 0) cause = errno;   // some file systems report a full disk only here
    fd_ = -1;
    std::string why;
    // Checked right before the rename, so that a file someone else put at the temporary name is
    // not moved over the final one.
    if (cause == 0 && !SameFile(temporary_, device_, inode_)) {
        why = "its temporary " + temporary_ + " was replaced by another file";
        temporary_.clear();   // not ours any more: left as it is
    } else if (cause == 0 && rename(temporary_.c_str(), path_.c_str()) == 0) {
        temporary_.clear();
        return true;
    } else if (cause == 0) {
        cause = errno;
    }
    if (why.empty()) why = std::strerror(cause);
    // The reason is already text by now, since the unlink in Discard may change errno. fd_ is -1,
    // so the descriptor is not closed twice.
    Discard();
    *error = path_ + " was not written: " + why;
    return false;
}

void SafeFile::Discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty() && SameFile(temporary_, device_, inode_)) unlink(temporary_.c_str());
    temporary_.clear();
}

bool WriteFileSafely(const std::string& path, const std::function<bool(SafeFile*)>& write, std::string* error) {
    SafeFile file;
    if (!file.Open(path, error)) return false;
    // A false return with a recorded write error goes on to Commit, which refuses the rename and
    // names the errno.
    if (!write(&file) && !file.Failed()) {
        *error = path + " was not written";
        return false;
    }
    return file.Commit(error);
}

bool WriteByNameSafely(const std::string& path,
                       const std::function<bool(const std::string& writerPath, std::string* why)>& write,
                       std::string* error) {
    SafeFile file;
    if (!file.Open(path, error)) return false;
    const std::string writer = file.WriterPath();
    std::string why;
    // Cleared so that a value left from an earlier call is not taken for the writer's failure.
    errno = 0;
    if (!write(writer, &why)) {
        const int cause = errno;
        // The writer knows only the path it was handed. "WRITER: no space" becomes "PATH: no
        // space" and then "no space", as the message below puts the path in front itself.
        ReplaceAll(&why, writer, path);
        if (why.compare(0, path.size() + 2, path + ": ") == 0) why.erase(0, path.size() + 2);
        if (StorageError(cause) && why.find(std::strerror(cause)) == std::string::npos)
            why += std::string(why.empty() ? "" : " ") + "(" + std::strerror(cause) + ")";
        *error = path + " was not written" + (why.empty() ? "" : ": " + why);
        return false;
    }
    return file.Commit(error);
}

bool WritePngFile(cairo_surface_t* surface, const std::string& path, std::string* error) {
    SafeFile file;
    if (!file.Open(path, error)) return false;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendToFile, &file);
    if (status != CAIRO_STATUS_SUCCESS && !file.Failed()) {
        *error = path + " was not written: " + cairo_status_to_string(status);
        return false;
    }
    return file.Commit(error);   // says why a write failed
}

bool WriteImagePng(HDC image, const std::string& path, std::string* error) {
    int width = 0, height = 0, stride = 0;
    const uint32_t* pixels = gdi::Pixels(image, &width, &height, &stride);
    // 0x00RRGGBB in a native 32-bit word is cairo's RGB24: the pixels are handed over as they are.
    const int bytesPerRow = stride * static_cast<int>(sizeof(uint32_t));
    // The stride counts pixels, cairo's counts bytes: 420 pixels make 1680 on both sides. A padded
    // row that cairo would lay out differently is refused.
    if (!pixels || bytesPerRow != cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width)) {
        *error = path + " was not written: the device context holds no image";
        return false;
    }
    unsigned char* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels));
    // Cairo borrows this memory without copying it, so the image must outlive the surface.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, width, height, bytesPerRow);
    const bool written = WritePngFile(surface, path, error);
    cairo_surface_destroy(surface);
    return written;
}

void FailWritesPastForTesting(long long bytes, int errorNumber) {
    faultPast = bytes;
    faultError = errorNumber;
}
