#include "frames.h"

#include "caption_fit.h"
#include "safe_write.h"
#include "world.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

std::string Slug(const std::string& text) {
    std::string out;
    for (char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) out += c;
        else if (!out.empty() && out.back() != '-') out += '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out.substr(0, 40);
}

}  // namespace

bool FrameWriter::Capture(World* world, double t, const std::string& vessel, const std::string& state,
                          const std::string& label, std::string* error) {
    if (!enabled_) return true;
    FrameInfo frame{t, vessel, state, label, ""};
    size_t number = frames_.size() + 1;
    if (!frames_.empty() && std::fabs(frames_.back().t - t) < 1e-9) {
        // The same moment: one frame, of the page as it stands after everything that happened then.
        FrameInfo& last = frames_.back();
        if (last.label != label && last.label.find(label) == std::string::npos) frame.label = last.label + ", " + label;
        else frame.label = last.label;
        unlink(last.file.c_str());
        frames_.pop_back();
        number = frames_.size() + 1;
    }
    char name[200];
    std::snprintf(name, sizeof name, "/frame-%03zu-t%08.3f-%s.png", number, t,
                  Slug(frame.vessel + "-" + frame.label).c_str());
    frame.file = outDir_ + name;
    if (!WriteFrame(world, frame.file, error)) return false;
    frames_.push_back(frame);
    return true;
}

bool FrameWriter::WriteContactSheet(std::string* error) const {
    if (!enabled_ || frames_.empty()) return true;
    std::vector<std::string> files, captions;
    for (const FrameInfo& f : frames_) {
        char caption[80];
        std::snprintf(caption, sizeof caption, "t=%.3f s  %s", f.t, f.state.c_str());
        files.push_back(f.file);
        captions.push_back(std::string(caption) + "\n" + f.vessel + ": " + f.label);
    }
    return ::WriteContactSheet(files, captions, 240, 5, outDir_ + "/contact-sheet.png", error);
}

namespace {

constexpr int SHEET_PAD = 8, CAPTION_LINE_HEIGHT = 16;   // pixels

// The PNGs read; false (and none kept) when one cannot be read.
bool LoadImages(const std::vector<std::string>& pngs, std::vector<cairo_surface_t*>* images, std::string* error) {
    for (const std::string& p : pngs) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            *error = "cannot read " + p;
            for (cairo_surface_t* i : *images) cairo_surface_destroy(i);
            images->clear();
            cairo_surface_destroy(s);
            return false;
        }
        images->push_back(s);
    }
    return true;
}

// A caption's lines beneath a thumbnail whose top left corner is (x, y), each cut to the thumbnail's
// width and marked with '~' (caption_fit.h), so that a long name does not run into the next.
void DrawCaption(cairo_t* cr, const std::string& caption, double x, double y, int thumbWidth, int thumbHeight) {
    const CharacterAdvance advance = [cr](const std::string& character) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, character.c_str(), &ext);
        return ext.x_advance;
    };
    size_t start = 0;
    for (int line = 0; start < caption.size() || line == 0; ++line) {
        size_t end = caption.find('\n', start);
        if (end == std::string::npos) end = caption.size();
        const std::string text = FitCaptionLine(caption.substr(start, end - start), thumbWidth - 4, advance);
        cairo_move_to(cr, x + 2, y + thumbHeight + CAPTION_LINE_HEIGHT * (line + 1));
        cairo_show_text(cr, text.c_str());
        start = end + 1;
    }
}

void DrawThumbnail(cairo_t* cr, cairo_surface_t* image, double x, double y, int thumbWidth) {
    double scale = static_cast<double>(thumbWidth) / std::max(1, cairo_image_surface_get_width(image));
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

bool WriteContactSheet(const std::vector<std::string>& pngs, const std::vector<std::string>& captions,
                       int thumbWidth, int columns, const std::string& path, std::string* error) {
    size_t captionLines = 1;
    for (const std::string& c : captions)
        captionLines = std::max(captionLines, static_cast<size_t>(std::count(c.begin(), c.end(), '\n')) + 1);
    const int captionHeight = 6 + CAPTION_LINE_HEIGHT * static_cast<int>(captionLines);
    int n = static_cast<int>(pngs.size());
    int cols = std::min(columns, std::max(n, 1));
    int rows = (n + cols - 1) / cols;
    std::vector<cairo_surface_t*> images;
    if (!LoadImages(pngs, &images, error)) return false;
    // As tall as the last image is, at the thumbnails' width.
    int thumbHeight = images.empty() ? thumbWidth
                                     : cairo_image_surface_get_height(images.back()) * thumbWidth /
                                           std::max(1, cairo_image_surface_get_width(images.back()));
    int cellH = thumbHeight + captionHeight + SHEET_PAD;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SHEET_PAD + cols * (thumbWidth + SHEET_PAD),
                                                        SHEET_PAD + rows * cellH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    for (int i = 0; i < n; ++i) {
        double x = SHEET_PAD + (i % cols) * (thumbWidth + SHEET_PAD), y = SHEET_PAD + (i / cols) * cellH;
        DrawThumbnail(cr, images[i], x, y, thumbWidth);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        DrawCaption(cr, i < static_cast<int>(captions.size()) ? captions[i] : "", x, y, thumbWidth, thumbHeight);
    }
    cairo_destroy(cr);
    const bool written = WritePngFile(sheet, path, error);
    cairo_surface_destroy(sheet);
    for (cairo_surface_t* i : images) cairo_surface_destroy(i);
    return written;
}
