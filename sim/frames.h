// PNG frames of the page at the moments that matter, and contact sheets of them side by side, each
// labelled with its time, the vessel the page shows, its state and why the frame was taken. A frame is
// written as it is taken; only its thumbnail is kept, until the sheet it goes on is written.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

struct World;

struct FrameInfo {
    double t;
    std::string vessel;   // the focus vessel, which the page shows (its first CAPTION_TEXT_BYTES)
    std::string state;
    std::string label;    // why it was taken: "opened", "ignition lamp", a frame action's own label, ...
    std::string file;     // absolute path of the PNG
};

// A caption never shows more than its thumbnail's width of a name or a label: what is kept of either.
constexpr size_t CAPTION_TEXT_BYTES = 1024;

constexpr int THUMB_WIDTH = 240;        // pixels
constexpr int SHEET_COLUMNS = 5;
constexpr int MAX_SHEET_HEIGHT = 8192;  // pixels: more rows than fit go on the next sheet

// Frame numbers have at least this many digits, and as many as the run's count of frames needs.
constexpr int FRAME_NUMBER_DIGITS = 3;

class FrameWriter {
public:
    FrameWriter(const std::string& outDir, bool enabled) : outDir_(outDir), enabled_(enabled) {}
    ~FrameWriter();
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;
    bool Enabled() const { return enabled_; }
    // Writes the page of the last redraw as the next frame and keeps its thumbnail. A frame at the time
    // of the last one replaces it: the page as it stands now, both labels. The 1000th frame (the 10000th,
    // ...) gives every frame's number a digit more: the frames written so far are renamed.
    bool Capture(World* world, double t, const std::string& vessel, const std::string& state, const std::string& label,
                 std::string* error);
    // The frames not yet on a sheet. All the run's frames on one sheet: contact-sheet.png; otherwise the
    // last of sheet-1.png, sheet-2.png, ... (numbered as the frames are). Nothing when no frame was taken.
    bool WriteContactSheet(std::string* error);
    const std::vector<FrameInfo>& Frames() const { return frames_; }
    const std::vector<std::string>& Sheets() const { return sheets_; }   // absolute paths, in order

private:
    int PageCapacity() const;
    bool WritePage(const std::string& path, std::string* error);
    bool WriteNextPage(std::string* error);
    bool Renumber(std::vector<std::string>* files, int digits, const char* kind, std::string* error);
    void DropThumbnails();
    std::string outDir_;
    bool enabled_;
    std::vector<FrameInfo> frames_;
    std::vector<cairo_surface_t*> thumbnails_;   // the frames from page_ on: the sheet being filled
    size_t page_ = 0;                            // index of the first frame on that sheet
    int thumbHeight_ = 0;                        // pixels, at THUMB_WIDTH
    int frameDigits_ = FRAME_NUMBER_DIGITS;
    std::vector<std::string> sheets_;
};

// The name of frame number (from 1) with at least digits digits: "frame-007-t0015.000-Rider-1-burn.png".
std::string FrameFileName(size_t number, int digits, double t, const std::string& vessel, const std::string& label);
// "sheet-3.png", with at least digits digits.
std::string SheetFileName(size_t number, int digits);
// The digits a count needs, at least least.
int DigitsFor(size_t count, int least);

// A contact sheet of thumbnails (each THUMB_WIDTH wide and thumbHeight tall) in rows of up to columns,
// each with its caption beneath (lines split at '\n').
bool WriteContactSheet(const std::vector<cairo_surface_t*>& thumbnails, const std::vector<std::string>& captions,
                       int thumbHeight, int columns, const std::string& path, std::string* error);
