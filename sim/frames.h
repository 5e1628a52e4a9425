// PNG frames of the page at the moments that matter, and a contact sheet of them side by side, each
// labelled with its time, the vessel the page shows, its state and why the frame was taken.
#pragma once

#include <string>
#include <vector>

struct World;

struct FrameInfo {
    double t;
    std::string vessel;   // the focus vessel, which the page shows
    std::string state;
    std::string label;    // why it was taken: "opened", "ignition lamp", a frame action's own label, ...
    std::string file;   // absolute path of the PNG
};

class FrameWriter {
public:
    FrameWriter(const std::string& outDir, bool enabled) : outDir_(outDir), enabled_(enabled) {}
    bool Enabled() const { return enabled_; }
    // A frame at the time of the last one replaces it: the page as it stands now, both labels.
    bool Capture(World* world, double t, const std::string& vessel, const std::string& state, const std::string& label,
                 std::string* error);
    // contact-sheet.png in the output folder; nothing when no frame was taken.
    bool WriteContactSheet(std::string* error) const;
    const std::vector<FrameInfo>& Frames() const { return frames_; }

private:
    std::string outDir_;
    bool enabled_;
    std::vector<FrameInfo> frames_;
};

// A contact sheet of PNG files, thumbnails of width thumbWidth in rows of up to columns, each with its
// caption beneath (lines split at '\n').
bool WriteContactSheet(const std::vector<std::string>& pngs, const std::vector<std::string>& captions,
                       int thumbWidth, int columns, const std::string& path, std::string* error);
