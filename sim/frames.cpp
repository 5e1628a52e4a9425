/*
 * Each captured page is written as a PNG and shrunk to a thumbnail; the thumbnails gather until a
 * sheet is full and are then drawn side by side with their captions. frames_ grows over the whole
 * run, while thumbnails_ holds those from page_ on, so thumbnails_[i] belongs to frames_[page_ +
 * i]. Capture writes a full page out before it adds another frame. The last page needs a call of
 * WriteContactSheet, since the destructor just frees the thumbnails.
 */
#include "frames.h"

#include "caption_fit.h"
#include "safe_write.h"
#include "world.h"

#include <gdi/gdi_device.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int SHEET_PAD = 8, CAPTION_LINE_HEIGHT = 16;   // pixels
constexpr int FRAME_CAPTION_LINES = 2;                   // time and state; vessel and label

// Keeps ASCII letters and digits and turns each run of other bytes into one '-', with none at the
// front: "Rider 1: burn" gives "Rider-1-burn". A '/' goes the same way, so the result stays within
// one path component.
std::string Slug(const std::string& text) {
    std::string out;
    for (char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) out += c;
        else if (!out.empty() && out.back() != '-') out += '-';
        if (out.size() > 40) break;
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out.substr(0, 40);
}

// The pixels below a thumbnail: two lines take 6 + 2 * 16 = 38.
int CaptionHeight(size_t lines) { return 6 + CAPTION_LINE_HEIGHT * static_cast<int>(lines); }

// The image device context's picture at the thumbnails' width: painted as the sheet would paint the
// frame itself, so that the sheet comes out the same as one painted from the frames' files.
cairo_surface_t* MakeThumbnail(HDC image, int* thumbHeight) {
    int width = 0, height = 0, stride = 0;
    const uint32_t* pixels = gdi::Pixels(image, &width, &height, &stride);
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    // cairo asks for writable data, but the frame is used as a source alone, so the page's pixels
    // are not changed.
    unsigned char* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels));
    // This surface borrows the pixels without a copy. The stride is counted in pixels and cairo
    // wants bytes, hence the factor of 4.
    cairo_surface_t* frame = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, width, height,
                                                                 stride * static_cast<int>(sizeof(uint32_t)));
    // The layout height is rounded down and the surface's height up: a page of 700 x 500 gives 171
    // and 172, so the partly covered last row is kept.
    const double scale = static_cast<double>(THUMB_WIDTH) / width;
    *thumbHeight = height * THUMB_WIDTH / width;
    cairo_surface_t* thumbnail = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, THUMB_WIDTH,
                                                            static_cast<int>(std::ceil(height * scale)));
    cairo_t* cr = cairo_create(thumbnail);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, frame, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(frame);
    // cairo returns an error surface, not null, when it cannot make one, so failure is read from
    // the status.
    if (cairo_surface_status(thumbnail) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(thumbnail);
        return nullptr;
    }
    return thumbnail;
}

// The buffer cuts just the time and state; vessel and label are appended outside it. The one '\n'
// added here makes the two lines that FRAME_CAPTION_LINES counts on.
std::string Caption(const FrameInfo& f) {
    char caption[80];
    std::snprintf(caption, sizeof caption, "t=%.3f s  %s", f.t, f.state.c_str());
    return std::string(caption) + "\n" + f.vessel + ": " + f.label;
}

}  // namespace

// Counts divisions by ten: 9 gives 1, 10 gives 2, 1000 gives 4, and 0 still gives 1. A smaller
// result is raised to least.
int DigitsFor(size_t count, int least) {
    int digits = 1;
    for (size_t c = count; c >= 10; c /= 10) ++digits;
    return std::max(digits, least);
}

std::string FrameFileName(size_t number, int digits, double t, const std::string& vessel, const std::string& label) {
    char name[200];
    // The time's width of 8 includes the point and decimals: 15 s is written as 0015.000.
    std::snprintf(name, sizeof name, "frame-%0*zu-t%08.3f-%s.png", digits, number, t, Slug(vessel + "-" + label).c_str());
    return name;
}

std::string SheetFileName(size_t number, int digits) {
    char name[40];
    std::snprintf(name, sizeof name, "sheet-%0*zu.png", digits, number);
    return name;
}

FrameWriter::~FrameWriter() { DropThumbnails(); }

void FrameWriter::DropThumbnails() {
    for (cairo_surface_t* t : thumbnails_) cairo_surface_destroy(t);
    // Emptied so that the destructor does not free the same surfaces again.
    thumbnails_.clear();
}

// Rows that fit, times the columns. With thumbnails 150 high a cell is 150 + 38 + 8 = 196, so
// (8192 - 8) / 196 gives 41 rows and 205 frames. A cell taller than the sheet limit still gets one
// row.
int FrameWriter::PageCapacity() const {
    const int cellH = thumbHeight_ + CaptionHeight(FRAME_CAPTION_LINES) + SHEET_PAD;
    return SHEET_COLUMNS * std::max(1, (MAX_SHEET_HEIGHT - SHEET_PAD) / std::max(1, cellH));
}

// Files renamed to their names with digits digits (frames: "frame", or sheets), all in the folder.
bool FrameWriter::Renumber(std::vector<std::string>* files, int digits, const char* kind, std::string* error) {
    for (size_t i = 0; i < files->size(); ++i) {
        // For frames, (*files)[i] must be the file of frames_[i], because the time, vessel and
        // label of the new name are taken from there.
        const bool frames = std::strcmp(kind, "frame") == 0;
        const std::string name = frames ? FrameFileName(i + 1, digits, frames_[i].t, frames_[i].vessel, frames_[i].label)
                                        : SheetFileName(i + 1, digits);
        const std::string renamed = outDir_ + "/" + name;
        if (rename((*files)[i].c_str(), renamed.c_str()) != 0) {
            *error = (*files)[i] + " was not renamed to " + name + ": " + std::strerror(errno);
            return false;
        }
        (*files)[i] = renamed;
    }
    return true;
}

bool FrameWriter::Capture(World* world, double t, const std::string& vessel, const std::string& state,
                          const std::string& label, std::string* error) {
    if (!enabled_) return true;
    FrameInfo frame{t, vessel.substr(0, CAPTION_TEXT_BYTES), state, label.substr(0, CAPTION_TEXT_BYTES), ""};
    if (!frames_.empty() && std::fabs(frames_.back().t - t) < 1e-9) {
        // The same moment: one frame, of the page as it stands after everything that happened then.
        FrameInfo& last = frames_.back();
        // "opened" followed by "ignition lamp" gives "opened, ignition lamp". A label already
        // contained in the last one adds nothing, so repeats do not pile up.
        if (last.label != frame.label && last.label.find(frame.label) == std::string::npos)
            frame.label = (last.label + ", " + frame.label).substr(0, CAPTION_TEXT_BYTES);
        else frame.label = last.label;
        // The label is part of the file name, so the new frame may not overwrite the old file; it
        // is removed. Taking the entry off frames_ lets the new frame reuse its number.
        unlink(last.file.c_str());
        frames_.pop_back();
        cairo_surface_destroy(thumbnails_.back());
        thumbnails_.pop_back();
    } else if (!thumbnails_.empty() && static_cast<int>(thumbnails_.size()) >= PageCapacity()) {
        // A full page waits for the next frame before it is written. Until then a frame at the
        // same time can still replace the last thumbnail, and a run that ends exactly on a full
        // page still gets a single contact-sheet.png.
        if (!WriteNextPage(error)) return false;
    }
    const size_t number = frames_.size() + 1;
    const int digits = DigitsFor(number, FRAME_NUMBER_DIGITS);
    // At number 1000 the digits go from 3 to 4 and the 999 frames before it are renamed, frame-999
    // to frame-0999. The new frame is not in frames_ yet and gets the wider name below.
    if (digits > frameDigits_) {
        std::vector<std::string> files;
        for (const FrameInfo& f : frames_) files.push_back(f.file);
        if (!Renumber(&files, digits, "frame", error)) return false;
        for (size_t i = 0; i < files.size(); ++i) frames_[i].file = files[i];
        frameDigits_ = digits;
    }
    frame.file = outDir_ + "/" + FrameFileName(number, frameDigits_, t, frame.vessel, frame.label);
    if (!WriteFrame(world, frame.file, error)) return false;
    // Each frame sets thumbHeight_ anew, and the value last set lays out the whole page.
    cairo_surface_t* thumbnail = MakeThumbnail(world->image, &thumbHeight_);
    if (!thumbnail) {
        *error = "the thumbnail of " + frame.file + " could not be made";
        return false;
    }
    // Added once both the file and the thumbnail exist, so a failure leaves the two lists in step.
    frames_.push_back(frame);
    thumbnails_.push_back(thumbnail);
    return true;
}

bool FrameWriter::WritePage(const std::string& path, std::string* error) {
    std::vector<std::string> captions;
    for (size_t i = page_; i < frames_.size(); ++i) captions.push_back(Caption(frames_[i]));
    // The leading :: picks the free function; without it the member of the same name would hide
    // it.
    const bool written = ::WriteContactSheet(thumbnails_, captions, thumbHeight_, SHEET_COLUMNS, path, error);
    // Done whether or not the sheet was written: page_ must move on together with the emptied
    // list, or later captions would go to the wrong thumbnails.
    DropThumbnails();
    page_ = frames_.size();
    return written;
}

// The full sheet as sheet-N.png; the 10th sheet (the 100th, ...) gives the sheets written a digit more.
bool FrameWriter::WriteNextPage(std::string* error) {
    const size_t number = sheets_.size() + 1;
    const int digits = DigitsFor(number, 1);
    // Renumber changes sheets_ in place, so Sheets() gives the new paths: at the 10th sheet,
    // sheet-1.png is listed as sheet-01.png.
    if (number > 1 && digits > DigitsFor(number - 1, 1) && !Renumber(&sheets_, digits, "sheet", error)) return false;
    const std::string path = outDir_ + "/" + SheetFileName(number, digits);
    if (!WritePage(path, error)) return false;
    sheets_.push_back(path);
    return true;
}

bool FrameWriter::WriteContactSheet(std::string* error) {
    if (!enabled_ || thumbnails_.empty()) return true;
    // A sheet already written means the run overflowed one page, so the rest takes the next
    // number. At 205 frames a page, frame 206 ends up alone on sheet-2.png.
    if (!sheets_.empty()) return WriteNextPage(error);
    const std::string path = outDir_ + "/contact-sheet.png";
    if (!WritePage(path, error)) return false;
    sheets_.push_back(path);
    return true;
}

namespace {

// A caption's lines beneath a thumbnail whose top left corner is (x, y), each cut to the thumbnail's
// width and marked with '~' (caption_fit.h), so that a long name does not run into the next.
void DrawCaption(cairo_t* cr, const std::string& caption, double x, double y, int thumbHeight) {
    // Measures with the font set on cr, so the caller must choose face and size first.
    const CharacterAdvance advance = [cr](const std::string& character) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, character.c_str(), &ext);
        return ext.x_advance;
    };
    size_t start = 0;
    for (int line = 0; start < caption.size() || line == 0; ++line) {
        size_t end = caption.find('\n', start);
        if (end == std::string::npos) end = caption.size();
        const std::string text = FitCaptionLine(caption.substr(start, end - start), THUMB_WIDTH - 4, advance);
        // cairo puts the text's baseline at y: under a thumbnail 150 high the lines sit at 166 and
        // 182, and the remaining 6 pixels of the caption take the descenders.
        cairo_move_to(cr, x + 2, y + thumbHeight + CAPTION_LINE_HEIGHT * (line + 1));
        cairo_show_text(cr, text.c_str());
        start = end + 1;
    }
}

}  // namespace

bool WriteContactSheet(const std::vector<cairo_surface_t*>& thumbnails, const std::vector<std::string>& captions,
                       int thumbHeight, int columns, const std::string& path, std::string* error) {
    // The caption with the most lines sets the height of every cell, which keeps the rows level.
    size_t captionLines = 1;
    for (const std::string& c : captions)
        captionLines = std::max(captionLines, static_cast<size_t>(std::count(c.begin(), c.end(), '\n')) + 1);
    const int n = static_cast<int>(thumbnails.size());
    // Counting at least one thumbnail keeps cols from being 0 in the division below. Seven
    // thumbnails in 5 columns give (7 + 4) / 5 = 2 rows.
    const int cols = std::min(columns, std::max(n, 1));
    const int rows = (n + cols - 1) / cols;
    const int cellH = thumbHeight + CaptionHeight(captionLines) + SHEET_PAD;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SHEET_PAD + cols * (THUMB_WIDTH + SHEET_PAD),
                                                        SHEET_PAD + rows * cellH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    for (int i = 0; i < n; ++i) {
        const int x = SHEET_PAD + (i % cols) * (THUMB_WIDTH + SHEET_PAD), y = SHEET_PAD + (i / cols) * cellH;
        cairo_set_source_surface(cr, thumbnails[i], x, y);
        cairo_paint(cr);
        // Painting the thumbnail replaced the source, so the text colour is set again for each
        // cell.
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        DrawCaption(cr, i < static_cast<int>(captions.size()) ? captions[i] : "", x, y, thumbHeight);
    }
    cairo_destroy(cr);
    // A sheet cairo could not make is caught by its status before any write; the comma expression
    // then sets the error and yields false.
    const bool written = cairo_surface_status(sheet) == CAIRO_STATUS_SUCCESS
                             ? WritePngFile(sheet, path, error)
                             : (*error = path + " was not written: " + cairo_status_to_string(cairo_surface_status(sheet)), false);
    cairo_surface_destroy(sheet);
    return written;
}
