#include "frames.h"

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

bool WriteContactSheet(const std::vector<std::string>& pngs, const std::vector<std::string>& captions,
                       int thumbWidth, int columns, const std::string& path, std::string* error) {
    const int pad = 8, lineHeight = 16;
    size_t captionLines = 1;
    for (const std::string& c : captions)
        captionLines = std::max(captionLines, static_cast<size_t>(std::count(c.begin(), c.end(), '\n')) + 1);
    const int captionHeight = 6 + lineHeight * static_cast<int>(captionLines);
    int n = static_cast<int>(pngs.size());
    int cols = std::min(columns, std::max(n, 1));
    int rows = (n + cols - 1) / cols;
    std::vector<cairo_surface_t*> images;
    int thumbHeight = thumbWidth;
    for (const std::string& p : pngs) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            *error = "cannot read " + p;
            for (cairo_surface_t* i : images) cairo_surface_destroy(i);
            cairo_surface_destroy(s);
            return false;
        }
        thumbHeight = cairo_image_surface_get_height(s) * thumbWidth / std::max(1, cairo_image_surface_get_width(s));
        images.push_back(s);
    }
    int cellH = thumbHeight + captionHeight + pad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pad + cols * (thumbWidth + pad),
                                                        pad + rows * cellH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    for (int i = 0; i < n; ++i) {
        double x = pad + (i % cols) * (thumbWidth + pad), y = pad + (i / cols) * cellH;
        double scale = static_cast<double>(thumbWidth) / std::max(1, cairo_image_surface_get_width(images[i]));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, images[i], 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        std::string caption = i < static_cast<int>(captions.size()) ? captions[i] : "";
        for (int line = 0; !caption.empty() || line == 0; ++line) {
            size_t end = caption.find('\n');
            std::string text = caption.substr(0, end);
            caption = end == std::string::npos ? "" : caption.substr(end + 1);
            // Cut to the thumbnail's width, marked with '~', so that a long name does not run into the next.
            cairo_text_extents_t ext;
            cairo_text_extents(cr, text.c_str(), &ext);
            if (ext.x_advance > thumbWidth - 4) {
                do {
                    text.pop_back();
                    cairo_text_extents(cr, (text + "~").c_str(), &ext);
                } while (text.size() > 1 && ext.x_advance > thumbWidth - 4);
                text += "~";
            }
            cairo_move_to(cr, x + 2, y + thumbHeight + lineHeight * (line + 1));
            cairo_show_text(cr, text.c_str());
        }
    }
    cairo_destroy(cr);
    const bool written = WritePngFile(sheet, path, error);
    cairo_surface_destroy(sheet);
    for (cairo_surface_t* i : images) cairo_surface_destroy(i);
    return written;
}
