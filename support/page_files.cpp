// Plain stdio, so that the same file builds for Windows and for Linux.
#include "page_files.h"

#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

namespace page_files {

namespace {

// Returns false in every case, so a caller can report and leave in one statement; a null error
// drops the message.
bool Fail(std::string* error, const std::string& message)
{
    if (error) *error = message;
    return false;
}

// Closes the handle on every early return; a null handle, from a failed open or after an explicit
// close, is left alone.
struct File {
    FILE* f;
    explicit File(FILE* opened) : f(opened) {}
    ~File()
    {
        if (f) fclose(f);
    }
    // A copy would close the same handle twice.
    File(const File&) = delete;
    File& operator=(const File&) = delete;
};

// One header number of a PPM: blanks and '#' comments before it, then decimal digits.
bool ReadHeaderNumber(FILE* f, long* value)
{
    int c = fgetc(f);
    while (c == '#' || (c != EOF && isspace(c))) {
        if (c == '#') {
            while (c != EOF && c != '\n') c = fgetc(f);
        }
        c = fgetc(f);
    }
    // A sign or a letter is refused here, so the number is never negative.
    if (c == EOF || !isdigit(c)) return false;
    long n = 0;
    while (c != EOF && isdigit(c)) {
        // Checked before the multiplication: n is at most 10000000 here, so the next value is at
        // most 100000009 and fits a 32-bit long.
        if (n > 10000000) return false;
        n = n * 10 + (c - '0');
        c = fgetc(f);
    }
    *value = n;
    // Exactly one blank ends the header's last number; it is consumed here for every number.
    return c != EOF && isspace(c);
}

// One integer of a box line, after blanks; false for anything else or a value out of int's range.
bool ParseInt(const char** p, int* value)
{
    char* end = nullptr;
    errno = 0;
    const long n = strtol(*p, &end, 10);
    // Where long is 32 bits only errno shows an overflow; where it is wider the comparison with
    // int's range is needed as well.
    if (end == *p || errno != 0 || n < INT_MIN || n > INT_MAX) return false;
    *value = static_cast<int>(n);
    *p = end;
    return true;
}

bool ParseBox(const char* line, Box* b)
{
    const char* p = line;
    int* const fields[] = {&b->x, &b->y, &b->width, &b->height, &b->inkLeft, &b->inkRight};
    for (int* field : fields)
        if (!ParseInt(&p, field)) return false;
    // The sixth number must end cleanly: "6x" or "6.5" is refused, while a line that stops after
    // it is a box with empty text.
    if (*p != ' ' && *p != '\n' && *p != '\r' && *p != '\0') return false;
    // Only the one separating blank is dropped, so "1 2 3 4 5 6  A" keeps a blank before the A.
    std::string text = *p == ' ' ? p + 1 : p;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    b->text = text;
    return true;
}

}  // namespace

bool WritePpm(const std::string& path, const PageImage& image, std::string* error)
{
    // The row loop below indexes by width and height alone, so the pixel count must match them
    // exactly.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return Fail(error, path + ": no image to write");
    File file(fopen(path.c_str(), "wb"));
    if (!file.f) return Fail(error, path + ": cannot be written");
    fprintf(file.f, "P6\n%d %d\n255\n", image.width, image.height);
    std::vector<unsigned char> row(static_cast<size_t>(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
            // The casts keep the low byte of each shift: 0x00204060 is written as the bytes 0x20,
            // 0x40, 0x60.
            row[3 * x] = static_cast<unsigned char>(p >> 16);
            row[3 * x + 1] = static_cast<unsigned char>(p >> 8);
            row[3 * x + 2] = static_cast<unsigned char>(p);
        }
        if (fwrite(row.data(), 1, row.size(), file.f) != row.size()) return Fail(error, path + ": write failed");
    }
    // Buffered data may reach the disk only at the close, so its result counts as part of the
    // write. The handle is then cleared to keep the destructor from closing it again.
    const bool closed = fclose(file.f) == 0;
    file.f = nullptr;
    return closed || Fail(error, path + ": write failed");
}

bool ReadPpm(const std::string& path, PageImage* image, std::string* error)
{
    File file(fopen(path.c_str(), "rb"));
    if (!file.f) return Fail(error, path + ": cannot be read");
    if (fgetc(file.f) != 'P' || fgetc(file.f) != '6') return Fail(error, path + ": not a binary PPM (P6)");
    long width = 0, height = 0, maximum = 0;
    if (!ReadHeaderNumber(file.f, &width) || !ReadHeaderNumber(file.f, &height) ||
        !ReadHeaderNumber(file.f, &maximum))
        return Fail(error, path + ": PPM header unreadable");
    // Tested before the sides are narrowed to int and before they size the pixel buffer.
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        return Fail(error, path + ": PPM sides out of 1 to 65535");
    if (maximum != 255) return Fail(error, path + ": PPM maximum value is not 255");
    // Filled apart from the caller's image, which stays as it was if a later check fails.
    PageImage read;
    read.width = static_cast<int>(width);
    read.height = static_cast<int>(height);
    read.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (long y = 0; y < height; ++y) {
        if (fread(row.data(), 1, row.size(), file.f) != row.size()) return Fail(error, path + ": PPM data cut short");
        for (long x = 0; x < width; ++x) {
            read.pixels[static_cast<size_t>(y * width + x)] =
                (uint32_t{row[3 * x]} << 16) | (uint32_t{row[3 * x + 1]} << 8) | row[3 * x + 2];
        }
    }
    // Reading one byte more must fail; a trailing newline is already too much.
    if (fgetc(file.f) != EOF) return Fail(error, path + ": PPM has data after the image");
    *image = std::move(read);
    return true;
}

bool WriteBoxes(const std::string& path, const std::vector<Box>& boxes, std::string* error)
{
    File file(fopen(path.c_str(), "wb"));
    if (!file.f) return Fail(error, path + ": cannot be written");
    for (const Box& b : boxes) {
        std::string text = b.text;
        // A line break inside the text would split the box over two lines; as a blank it keeps one
        // box to a line, though the text then reads back changed.
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        fprintf(file.f, "%d %d %d %d %d %d %s\n", b.x, b.y, b.width, b.height, b.inkLeft, b.inkRight, text.c_str());
    }
    const bool closed = fclose(file.f) == 0;
    file.f = nullptr;
    return closed || Fail(error, path + ": write failed");
}

bool ReadBoxes(const std::string& path, std::vector<Box>* boxes, std::string* error)
{
    File file(fopen(path.c_str(), "rb"));
    if (!file.f) return Fail(error, path + ": cannot be read");
    std::vector<Box> read;
    char line[512];
    // Counts from 1 for the message. An empty file gives an empty list and succeeds, but a blank
    // line holds no integer and is refused.
    for (int number = 1; fgets(line, sizeof line, file.f) != nullptr; ++number) {
        Box b;
        if (!ParseBox(line, &b))
            return Fail(error, path + ":" + std::to_string(number) + ": not \"x y width height inkLeft inkRight text\"");
        read.push_back(b);
    }
    *boxes = std::move(read);
    return true;
}

}  // namespace page_files
